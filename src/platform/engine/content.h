#pragma once
// The game's content (scenes, prefabs, pictures, sounds, settings, the font),
// read through one seam so that a port changes only where content lives: a
// folder beside the installed game, the source tree while developing, the
// assets of an application package on a phone.
//
// A content path is relative ("scenes/Aorta.json") and is looked up in each
// root in turn; an absolute path (a test's own scene folder) is read as it is.
// Reads go through ContentFile: SDL's file streams on a phone, which reach a
// package's assets, and the file system elsewhere.
#include <string>
#include <vector>

namespace Content {
// Where content is looked up, first to last. Until set, the roots are found
// from the program's location (see DefaultRoots).
void SetRoots(std::vector<std::string> roots);
const std::vector<std::string>& Roots();
// The first root, where the game's own content is; named in messages.
const std::string& Root();

// The content folder beside the installed program (PREFIX/share/ventricle for
// PREFIX/bin/ventricle), else the source content and the generated sounds of
// the build tree the program was built in (named by the content-roots.txt
// file the build writes), else the working folder.
std::vector<std::string> DefaultRoots();

// The whole file; false when no root has it or it cannot be read.
bool Read(const std::string& path, std::string& out);
bool Exists(const std::string& path);
// The file the path is read from ("" when none has it), for libraries that
// want a file name and for messages.
std::string Locate(const std::string& path);
// The names of the files directly in a folder, over every root (the first
// root's file wins a name), sorted.
std::vector<std::string> List(const std::string& folder);
}  // namespace Content
