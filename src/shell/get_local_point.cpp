/*
 * Maps a world position through the inverse of the object's own transform.
 */
#include "shell/get_local_point.h"

VT_REGISTER(GetLocalPoint)

Vec3 GetLocalPoint::getPoint(Vec3 pos) const { return transform()->InverseTransformPoint(pos); }
