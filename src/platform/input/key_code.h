#pragma once
// The keys the game reads. A phone's back key arrives as Escape.
enum class KeyCode {
  None,
  Escape,
  F11,
  Return,
  Space,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
};
