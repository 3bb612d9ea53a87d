/*
 * Searches the raw text of an SVG file for features the game's rasteriser lacks, without parsing
 * the markup, and returns one message per feature found. An empty list means nothing was found; an
 * unreadable file gives a single fault and no further checks.
 */
#include <fstream>
#include <sstream>

#include "platform/engine/content.h"
#include "platform/scene_file/scene_library.h"

std::vector<std::string> CheckSvg(const std::string& path) {
  std::vector<std::string> faults;
  std::string text;
  if (!Content::Read(path, text)) return {"cannot be read"};
  if (text.find("<svg") == std::string::npos) faults.push_back("is not an SVG picture");
  // The rasteriser draws shapes, paths, strokes and gradients only.
  for (const char* element : {"text", "style", "filter", "mask", "clipPath", "use", "pattern", "image", "foreignObject"}) {
    const std::string open = std::string("<") + element;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      char next = at + open.size() < text.size() ? text[at + open.size()] : ' ';
      // The tag name must end here, so "<text" does not match "<textPath"; a match at the very end
      // of the text counts as ended.
      if (next == ' ' || next == '>' || next == '/' || next == '\n' || next == '\t' || next == '\r') {
        faults.push_back(std::string("uses <") + element + ">, which the game cannot draw");
        break;
      }
    }
  }
  // Dashed strokes rasterise from uninitialised memory: a different picture each run.
  if (text.find("stroke-dasharray") != std::string::npos) faults.push_back("uses stroke-dasharray, which the game cannot draw reliably");
  return faults;
}
