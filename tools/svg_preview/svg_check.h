#pragma once

#include <string>
#include <vector>

// Faults in one SVG's text that would make the game draw it wrongly: a root
// without pixel width/height/viewBox, or elements and attributes that the
// rasteriser silently ignores. Comments are not inspected.
std::vector<std::string> FindSvgTextFaults(const std::string& svgText);

struct SvgSize {
  int width = 0;
  int height = 0;
};

// The root's width and height attributes in whole pixels (rounded up), or
// zeros when they are missing or not plain pixel lengths.
SvgSize ReadSvgSize(const std::string& svgText);

// Checks every .svg under the given files or folders: text faults, that it
// rasterises at its stated size, and that it draws at least one pixel.
// Prints "file: problem" lines and a closing "N passed, M failed" line.
// Returns the process exit status (0 only when something was checked and
// nothing failed).
int CheckSvgTree(const std::vector<std::string>& roots);
