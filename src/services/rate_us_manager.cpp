/*
 * Runs the in-game star rating, where one button serves both to dismiss and to submit. OnEnable
 * resets the stars and the label, onRateClicked stores the rating and turns the label to "Submit",
 * and closeButtonPressed reads that label to decide whether a rating was given.
 */
#include "services/rate_us_manager.h"

#include "services/trivexa.h"

VT_REGISTER(RateUSManager)

void RateUSManager::Reflect(Reflector<RateUSManager>& r) {
  r.Field("filledStars", &RateUSManager::filledStars)
      .Field("NotNowButtonTxt", &RateUSManager::NotNowButtonTxt)
      .Field("NotNowBtn", &RateUSManager::NotNowBtn)
      .Field("parentObj", &RateUSManager::parentObj)
      .Field("mIndex", &RateUSManager::mIndex)
      .Method("onRateClicked", &RateUSManager::onRateClicked)
      .Method("closeButtonPressed", &RateUSManager::closeButtonPressed);
}

// mIndex and attachedTo_ are left out on purpose of state: a copy has not attached its own
// listener yet, and OnEnable does so.
RateUSManager::RateUSManager(const RateUSManager& o)
    : Behaviour(o), filledStars(o.filledStars), NotNowButtonTxt(o.NotNowButtonTxt), NotNowBtn(o.NotNowBtn),
      parentObj(o.parentObj) {}

void RateUSManager::OnEnable() {
  for (GameObject* star : filledStars)
    if (star) star->SetActive(false);
  // Once only: a handler added at every opening would submit once per opening.
  if (NotNowBtn && attachedTo_ != NotNowBtn) {
    NotNowBtn->AddListener([this] { closeButtonPressed(); });
    attachedTo_ = NotNowBtn;
  }
  if (NotNowButtonTxt) NotNowButtonTxt->text = "Not Now";
}

void RateUSManager::onRateClicked(int n) {
  mIndex = n;
  // A rating of 3 lights indexes 0 to 2 and turns the rest off, so lowering a rating also works.
  for (int i = 0; i < static_cast<int>(filledStars.size()); ++i)
    if (filledStars[i]) filledStars[i]->SetActive(i < n);
  if (NotNowButtonTxt) NotNowButtonTxt->text = "Submit";
}

void RateUSManager::closeButtonPressed() {
  // The label is the only record of a choice, so its text must match what onRateClicked writes.
  const bool submitted = NotNowButtonTxt && NotNowButtonTxt->text == "Submit";
  gameObject()->SetActive(false);
  if (parentObj) parentObj->SetActive(false);
  if (!submitted) return;
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa) return;
  trivexa->logSimpleEvent("UserRatedInGame");
  trivexa->setUserReviewValue(1);
  // A 4 opens the review dialog and a 3 only logs the bad rating. mIndex is current here, because
  // the label turns to "Submit" only where mIndex is set.
  if (mIndex >= 4) {
    trivexa->openReviewDialogByGoogle();
    trivexa->logSimpleEvent("GoodRatingGiven");
  } else {
    trivexa->logSimpleEvent("BadRatingGiven");
  }
}
