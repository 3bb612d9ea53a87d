#pragma once
// The tool bar of a procedure level: exactly one tool is due at a time. A tap
// on the due tool selects it (its patient parts become touchable); a tap on
// any other tool costs heart rate and shows the red cross. The level's steps
// call back to make the next tool due, to put a tool down and to switch
// between the level's views of the patient under the fade.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class ToolsManager : public Behaviour {
  VT_COMPONENT(ToolsManager, Behaviour)

  static inline Singleton<ToolsManager, ClaimWhen::Awake> _instance;

  std::vector<GameObject*> tools;   // in the order they become due
  std::vector<GameObject*> scenes;  // the level's sub-scenes, one shown at a time
  int tool_no = 0;                  // the next tool to make due
  GameObject* currTool = nullptr;   // the tool selected now
  bool toolSelected = false;        // the due tool has been selected
  bool canSelect = false;           // a tool may be selected now
  std::string trayTool = "Forcep";  // selecting the tool of this name brings the bottom tray in

  void Start() override;

  void EnableTool();
  void SelectTool(GameObject* tool);
  void UnselectTool();
  void ShowHint();
  void DisableHint();
  // open and close index `scenes`; delay is whole seconds before the fade.
  void ChangeScene(int open, int close, int delay);
  // The same for a scene's event binding (one argument; its delay is the
  // binding's): shows scenes[open] under the fade, hiding the one shown.
  void ChangeSceneTo(int open);

  Routine WrongTool(GameObject* tool);
  Routine ChangeScene_E(int open, int close, int delay);
  Routine SwitchUnderFade(int open, int close);

  static void Reflect(Reflector<ToolsManager>& r);

 private:
  GameObject* DueTool() const;
};
