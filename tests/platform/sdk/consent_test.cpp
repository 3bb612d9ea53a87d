/*
 * Walks the consent sandbox through its start-up order: an information update, then the form if
 * one is needed, and after that the question whether ads may be requested. The device decides how
 * the form is answered: a headless one accepts without input, while a windowed one keeps the form
 * up until its button is tapped. Settings and the offline switch steer the outcome, and the table
 * test compares the combinations. Answers come with a delay, so the tests drive the sandbox with
 * RunFor or Tick before checking.
 */
#include "platform/sdk/consent_sandbox.h"

#include <gtest/gtest.h>

#include "platform/sdk/sandbox_device.h"
#include "sdk_test_support.h"

namespace {
// Keeps the two stages apart: a failed update fills updateError, while a failed form sets both
// dismissed and formError.
struct Outcome {
  bool updated = false;
  std::optional<SdkError> updateError;
  bool dismissed = false;
  std::optional<SdkError> formError;
};

// The start-up sequence: update the consent information, then show the form if required.
Outcome StartUp(ConsentSandbox& consent, bool underAge = false) {
  Outcome out;
  consent.RequestConsentInfoUpdate(
      {underAge},
      [&] {
        out.updated = true;
        // The form is requested from inside the success callback, so a failed update never reaches
        // it and dismissed stays false.
        consent.LoadAndShowConsentFormIfRequired([&](std::optional<SdkError> e) {
          out.dismissed = true;
          out.formError = e;
        });
      },
      [&](const SdkError& e) { out.updateError = e; });
  return out;
}

TEST(ConsentSandbox, ARequiredFormShowsUntilAnsweredAndThenAdsMayBeRequested) {
  SandboxDevice device(/*headless=*/false);
  ConsentSandbox consent({}, device);
  EXPECT_FALSE(consent.CanRequestAds()) << "nothing is known before the update";
  Outcome out = StartUp(consent);
  RunFor(consent, 5);
  ASSERT_TRUE(out.updated);
  EXPECT_TRUE(consent.FormShowing());
  EXPECT_FALSE(out.dismissed);
  EXPECT_EQ(consent.Status(), ConsentStatus::Required);
  EXPECT_TRUE(consent.IsConsentFormAvailable());

  std::vector<AdOverlay> shown;
  consent.AppendOverlays(kScreen, shown);
  ASSERT_EQ(shown.size(), 1u);
  // A tap away from the button is still reported as handled, so it does not reach what lies under
  // the form, and the form stays open.
  EXPECT_TRUE(consent.HandleTap({5, 5}, kScreen)) << "the form is modal";
  EXPECT_TRUE(consent.FormShowing());
  const SdkRect button = *shown[0].closeButton;
  // One unit inside the corner is enough to hit the button. The answer is delivered by the Tick
  // that follows.
  consent.HandleTap({button.x + 1, button.y + 1}, kScreen);
  consent.Tick(kFrame);
  EXPECT_TRUE(out.dismissed);
  EXPECT_FALSE(out.formError);
  EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
  EXPECT_TRUE(consent.CanRequestAds());
}

TEST(ConsentSandbox, TheSettingsDecideWhatTheServiceAnswers) {
  struct Case {
    const char* name;
    ConsentSettings settings;
    bool underAge;
    bool offline;
    bool expectUpdated;
    bool expectFormError;
    bool expectCanRequestAds;
  };
  ConsentSettings notRequired;
  notRequired.required = false;
  ConsentSettings refused;
  refused.canRequestAds = false;
  ConsentSettings brokenForm;
  brokenForm.formError = SdkError{ConsentErrorCode::FormUnavailable, "No form"};
  // After the settings, the columns are underAge, offline, expectUpdated, expectFormError and
  // expectCanRequestAds. "The form fails" updates well but ends without permission, while "ads not
  // allowed" completes without an error and is still refused.
  const Case cases[] = {
      {"headless accepts by itself", {}, false, false, true, false, true},
      {"not required", notRequired, false, false, true, false, true},
      {"under the age of consent is never asked", {}, true, false, true, false, true},
      {"ads not allowed", refused, false, false, true, false, false},
      {"the form fails", brokenForm, false, false, true, true, false},
      {"offline", {}, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SandboxDevice device(/*headless=*/true);
    // Must come before StartUp, because the update request is what fails when there is no network.
    device.SetOffline(c.offline);
    ConsentSandbox consent(c.settings, device);
    Outcome out = StartUp(consent, c.underAge);
    RunFor(consent, 5);
    EXPECT_EQ(out.updated, c.expectUpdated) << c.name;
    // The dismissal callback runs whenever the update succeeded, even if no form was needed or the
    // form failed, so a caller can wait for it in both cases.
    EXPECT_EQ(out.dismissed, c.expectUpdated) << c.name;
    EXPECT_EQ(out.formError.has_value(), c.expectFormError) << c.name;
    EXPECT_EQ(consent.CanRequestAds(), c.expectCanRequestAds) << c.name;
    if (c.offline) {
      ASSERT_TRUE(out.updateError) << c.name;
      EXPECT_EQ(out.updateError->code, ConsentErrorCode::Network);
    }
  }
}

TEST(ConsentSandbox, AnswersArriveOffTheMainThread) {
  SandboxDevice device(true);
  ConsentSandbox consent({}, device);
  std::thread::id on;
  // The failure handler may be null here because the device is online and the update succeeds.
  consent.RequestConsentInfoUpdate({}, [&] { on = std::this_thread::get_id(); }, nullptr);
  RunFor(consent, 1);
  EXPECT_EQ(on, consent.WorkerThreadId());
  EXPECT_NE(on, std::this_thread::get_id());
}
}  // namespace
