#pragma once
#include "app/options.h"

// --validate: loads every scene and prefab and prints each fault as
// "file: object/path: problem"; 1 if there is any.
int ValidateContent(const Options& options);
