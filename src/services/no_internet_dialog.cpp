/*
 * Switches on the layout that fits the screen and handles its two buttons. Retry closes the dialog
 * once the network is reachable and otherwise leaves it open, while quit ends the application.
 * Both log their analytics event only when Firebase is ready.
 */
#include "services/no_internet_dialog.h"

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/trivexa.h"

VT_REGISTER(NoInternetDialog)

void NoInternetDialog::Reflect(Reflector<NoInternetDialog>& r) {
  r.Field("landscape", &NoInternetDialog::landscape)
      .Field("portrait", &NoInternetDialog::portrait)
      .Method("quite", &NoInternetDialog::quite)
      .Method("retry", &NoInternetDialog::retry);
}

GameObject* NoInternetDialog::Layout() const {
  // Every orientation other than Landscape gets the portrait layout. The result may be null when
  // the scene sets none, so callers test it.
  return Screen::orientation() == ScreenOrientation::Landscape ? landscape : portrait;
}

// Shown each time the connectivity check switches the dialog on.
void NoInternetDialog::OnEnable() {
  if (GameObject* layout = Layout()) layout->SetActive(true);
}

void NoInternetDialog::quite() {
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (firebase->isFirebaseOkToUse()) firebase->logSimpleEvent("AppQuitNoInternet");
  Application::Quit();
}

void NoInternetDialog::retry() {
  // Any kind of connection counts, since only NotReachable keeps the dialog open.
  if (Sdk::Network().Reachability() != NetworkReachability::NotReachable) {
    if (GameObject* layout = Layout()) layout->SetActive(false);
    // Off as a whole, so that the next lost connection shows it again.
    gameObject()->SetActive(false);
    return;
  }
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (firebase->isFirebaseOkToUse()) firebase->logSimpleEvent("RetryInternetCheck");
  Trivexa::log("There is No Network Connection.");
}
