#pragma once
// A play script read into commands: one command a line, "#" comments, strings
// in double quotes with \n and \" escapes.
#include <memory>
#include <string>
#include <vector>

struct Selector {
  std::string text;     // without the quotes
  bool isPath = false;  // written "Root/Child/Leaf"
  std::string Display() const { return isPath ? "\"" + text + "\"" : text; }
};

struct Condition {
  enum class Kind { Scene, Active, Inactive, Tag, Text, Sprite, Store, StoreAbsent, Field, TimeScale, Event, NoEvent, Log, Tweening, Not };
  Kind kind = Kind::Scene;
  Selector selector;
  std::string name;      // scene, tag, text, sprite path, store key, event, log text, Type.field
  std::string op = "=="; // for fields
  std::string value;     // expected, as written (strings unquoted)
  bool valueIsString = false;
  std::unique_ptr<Condition> inner;  // for not
  std::string source;    // the condition as written
};

struct Command {
  enum class Kind { Wait, WaitUntil, Tap, Press, PressAt, MoveTo, MoveBy, Release, DragTo, DragBy, Hold, KeyBack,
                    Focus, Load, SetStore, Call, Expect, Screenshot, Dump };
  Kind kind = Kind::Wait;
  int line = 0;
  Selector a, b;
  float x = 0, y = 0;       // press-at, move-to X Y, move-by, drag by
  float seconds = -1;       // wait, in, for, timeout; -1: default
  bool flag = false;        // focus gained; store value is a string
  std::string text;         // scene, store key, method, file
  std::string value;        // store value, call argument
  bool hasValue = false;
  bool atPoint = false;     // move-to X Y: a screen point, not an object
  Condition condition;
};

struct PlayScript {
  std::string file;
  std::vector<Command> commands;
};

// false with "FILE:LINE: problem" in error on the first syntax error.
bool ParsePlayScript(const std::string& file, const std::string& text, PlayScript& out, std::string& error);
