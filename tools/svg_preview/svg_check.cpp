/*
 * Finds SVG content that the rasteriser would drop or draw wrongly, both by searching the text and
 * by a trial drawing. CheckSvgTree gathers and sorts the files, then joins the faults from
 * FindSvgTextFaults with what the drawing shows: an error, an unexpected size or no visible
 * pixels. The text is matched with regular expressions and not parsed as XML, so comments are
 * removed first to keep disabled markup from counting.
 */
#include "svg_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "svg_raster.h"

namespace {

// Copies the stretches between comments. A comment that is never closed swallows the rest of the
// text.
std::string StripComments(const std::string& text) {
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t open = text.find("<!--", pos);
    if (open == std::string::npos) break;
    out.append(text, pos, open - pos);
    size_t close = text.find("-->", open + 4);
    if (close == std::string::npos) return out;
    pos = close + 3;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

// The opening tag of the root <svg> element, or empty.
std::string RootTag(const std::string& text) {
  static const std::regex root(R"(<svg\b[^>]*>)");
  std::smatch m;
  if (!std::regex_search(text, m, root)) return {};
  return m.str();
}

bool ReadAttribute(const std::string& tag, const std::string& name, std::string& value) {
  // The leading space keeps "width" from matching inside "stroke-width". The name goes into the
  // pattern as it is, so it must not contain regex signs.
  const std::regex attr("\\s" + name + R"(\s*=\s*["']([^"']*)["'])");
  std::smatch m;
  if (!std::regex_search(tag, m, attr)) return false;
  value = m[1].str();
  return true;
}

// A plain pixel length: "1920" or "1920px".
bool ParsePixels(const std::string& value, double& out) {
  static const std::regex px(R"(\s*([0-9]+(\.[0-9]+)?)\s*(px)?\s*)");
  std::smatch m;
  // The whole value has to match, so "100%", "2em" and "-5" are refused; the test for more than 0
  // below refuses "0" as well.
  if (!std::regex_match(value, m, px)) return false;
  out = std::stod(m[1].str());
  return out > 0;
}

std::string ReadFile(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Tells the caller whether the file opened, since an empty string may also come from an empty
  // file.
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<std::string> FindSvgTextFaults(const std::string& svgText) {
  std::vector<std::string> faults;
  const std::string text = StripComments(svgText);

  const std::string root = RootTag(text);
  // Without a root tag the other checks have little to go on, so this is the only fault reported.
  if (root.empty()) {
    faults.push_back("no <svg> root element");
    return faults;
  }
  for (const char* name : {"width", "height"}) {
    std::string value;
    double pixels = 0;
    if (!ReadAttribute(root, name, value))
      faults.push_back(std::string("root has no ") + name);
    else if (!ParsePixels(value, pixels))
      faults.push_back(std::string("root ") + name + " \"" + value + "\" is not a pixel length");
  }
  std::string viewBox;
  if (!ReadAttribute(root, "viewBox", viewBox)) faults.push_back("root has no viewBox");

  // The rasteriser skips these without a word, so the picture would silently
  // lose parts.
  static const char* const kElements[] = {"text", "style", "filter", "mask", "clipPath", "use",
                                          "pattern", "symbol", "image", "foreignObject", "tspan"};
  for (const char* element : kElements) {
    // Requiring a space, ">" or "/" after the name keeps "<text" from matching a longer name such
    // as "<textPath".
    const std::regex tag(std::string("<") + element + R"((\s|>|/))");
    if (std::regex_search(text, tag)) faults.push_back(std::string("uses <") + element + ">");
  }
  // Gradients in bounding-box units need percentages: the rasteriser reads a
  // bare "0.5" or "1" as user units, which collapses the gradient to its
  // last colour.
  static const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
  static const std::regex coordinate(R"re(\s(x1|y1|x2|y2|cx|cy|r|fx|fy)\s*=\s*["']\s*([0-9.]+)\s*["'])re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), gradient);
       it != std::sregex_iterator(); ++it) {
    // The inner iterator points into this string, so it must be a named copy that outlives the
    // loop below.
    const std::string tag = it->str();
    if (tag.find("userSpaceOnUse") != std::string::npos) continue;
    std::string bare;
    // A zero means the same in both units, so x1="0" passes while x2="1" is listed. A value such
    // as "100%" does not match the pattern at all.
    for (auto c = std::sregex_iterator(tag.begin(), tag.end(), coordinate);
         c != std::sregex_iterator(); ++c)
      if (std::stod((*c)[2].str()) != 0)
        bare += (bare.empty() ? "" : " ") + (*c)[1].str() + "=\"" + (*c)[2].str() + "\"";
    if (!bare.empty()) {
      std::string id;
      // The id stays empty when the gradient has none, and the fault is still reported.
      ReadAttribute(tag, "id", id);
      faults.push_back("gradient \"" + id + "\" has " + bare +
                       ": write bounding-box coordinates as percentages");
    }
  }

  // stroke-dasharray: dashes are rasterised from uninitialised memory, differently each run.
  static const char* const kAttributes[] = {"class", "filter", "mask", "clip-path", "stroke-dasharray"};
  for (const char* attribute : kAttributes) {
    const std::regex attr(std::string(R"(\s)") + attribute + R"(\s*=)");
    if (std::regex_search(text, attr))
      faults.push_back(std::string("uses the ") + attribute + " attribute");
  }
  return faults;
}

SvgSize ReadSvgSize(const std::string& svgText) {
  const std::string root = RootTag(StripComments(svgText));
  std::string w, h;
  double pw = 0, ph = 0;
  if (root.empty() || !ReadAttribute(root, "width", w) || !ReadAttribute(root, "height", h) ||
      !ParsePixels(w, pw) || !ParsePixels(h, ph))
    return {};
  // Fractions round up to whole pixels: a width of "100.5" gives 101. CheckSvgTree compares the
  // result with the size of the drawn surface.
  return {static_cast<int>(std::ceil(pw)), static_cast<int>(std::ceil(ph))};
}

// Returns 0 if all files pass, 1 if some file has a fault, and 2 if a path does not exist or there
// is nothing to check. The 2 keeps a mistyped path from looking like a pass.
int CheckSvgTree(const std::vector<std::string>& roots) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const std::string& root : roots) {
    std::error_code ec;
    // A file named directly is checked whatever its extension; only the folder search filters on
    // ".svg".
    if (fs::is_regular_file(root, ec)) {
      files.emplace_back(root);
      continue;
    }
    if (!fs::is_directory(root, ec)) {
      std::printf("%s: no such file or folder\n", root.c_str());
      return 2;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".svg")
        files.push_back(entry.path());
  }
  // Folder listings come in no fixed order, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::printf("no .svg files found to check\n");
    return 2;
  }

  int passed = 0, failed = 0;
  for (const fs::path& file : files) {
    const std::string name = file.string();
    bool readable = false;
    const std::string text = ReadFile(file, readable);
    std::vector<std::string> faults;
    if (!readable) {
      faults.push_back("cannot read the file");
    } else {
      faults = FindSvgTextFaults(text);
      std::string error;
      // Zero for both sizes asks for the drawing's own size, which the comparison below depends
      // on.
      SDL_Surface* surface = RasteriseSvg(name, 0, 0, error);
      if (!surface) {
        // Drops the part up to the first ": ", because the file name is printed in front of each
        // fault below.
        faults.push_back(error.substr(error.find(": ") + 2));
      } else {
        // A width of 0 means that the stated size could not be read. FindSvgTextFaults has
        // reported that already, so the comparison is skipped.
        const SvgSize stated = ReadSvgSize(text);
        if (stated.width > 0 && (surface->w != stated.width || surface->h != stated.height))
          faults.push_back("rasterises at " + std::to_string(surface->w) + "x" +
                           std::to_string(surface->h) + ", not its stated " +
                           std::to_string(stated.width) + "x" + std::to_string(stated.height));
        if (CountVisiblePixels(surface) == 0) faults.push_back("draws nothing");
        SDL_FreeSurface(surface);
      }
    }
    if (faults.empty()) {
      ++passed;
    } else {
      ++failed;
      // Each fault gets its own line, but the file counts as failed only once.
      for (const std::string& fault : faults) std::printf("%s: %s\n", name.c_str(), fault.c_str());
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
