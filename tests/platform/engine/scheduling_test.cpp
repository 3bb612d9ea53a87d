/*
 * Checks when delayed calls and coroutines run, using a simulated clock instead of real waiting. A
 * test starts work on a Worker, moves the world on by frames or seconds, then compares the step
 * log, the ping count and the scheduler's routine count. The string forms of Invoke and
 * StartCoroutine find their targets through the names given in Reflect, while the other form takes
 * a routine object directly. Pausing is done through the time scale, and covered time through
 * suspended frames.
 */
#include "engine_test_support.h"

namespace engine_test {
namespace {

using Scheduling = EngineTest;

// Routines and scheduled calls that the tests start on it.
class Worker : public Behaviour {
  VT_COMPONENT(Worker, Behaviour)
  std::vector<std::string> steps;
  // Raised by both Ping and PingAgainNow, so a test that has both pending must keep one from
  // coming due.
  int pings = 0;
  RoutineId lastId = 0;

  void Ping() { ++pings; }
  void PingAgainNow() {
    ++pings;
    Invoke("PingAgainNow", 0);  // asks again at once: waits for the next frame
  }
  // Logs before it waits, so a full run of count steps leaves count + 1 entries. Steps(2) logs
  // "step 0" at the start, "step 1" after 0.5 s and "done" after 1 s.
  Routine Steps(int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back("step " + std::to_string(i));
      co_await WaitForSeconds(0.5f);
    }
    steps.push_back("done");
  }
  Routine Child() {
    steps.push_back("child begins");
    co_await WaitForSeconds(0.5f);
    steps.push_back("child ends");
  }
  Routine Parent() {
    steps.push_back("parent begins");
    co_await Child();
    // Turns the clock into a frame number at 60 frames a second. The added 0.5 rounds to the
    // nearest, since the cast alone would cut 30.9999 down to 30.
    steps.push_back("parent resumes at " + std::to_string(static_cast<int>(Time::time() * 60 + 0.5)));
  }
  // Must be started by name, because it stops itself by name. The stop doesn't unwind the body:
  // the code up to the next co_await still runs, and the last entry appears if the stop failed.
  Routine Quitter() {
    steps.push_back("quitter begins");
    co_await NextFrame();
    StopCoroutine("Quitter");
    steps.push_back("quitter runs on to its next wait");
    co_await NextFrame();
    steps.push_back("quitter was not stopped");
  }
  // The flag is read through the pointer whenever the condition is checked, so it must outlive the
  // routine.
  Routine Gate(bool* open) {
    co_await WaitUntil([open] { return *open; });
    steps.push_back("gate opened");
  }
  // The id is read when the condition runs, not when the routine starts, so the caller's variable
  // must still exist then.
  Routine Stopper(RoutineId* victim) {
    // A condition that stops another routine while the routines are being resumed.
    co_await WaitUntil([this, victim] {
      StopCoroutine(*victim);
      return true;
    });
    steps.push_back("stopper done");
  }

  // The names here are the ones usable as strings. Gate, Stopper, Child and Parent are left out
  // and are started from a routine object or awaited.
  static void Reflect(Reflector<Worker>& r) {
    r.Method("Ping", &Worker::Ping)
        .Method("PingAgainNow", &Worker::PingAgainNow)
        .Routine("Steps", &Worker::Steps)
        .Routine("Quitter", &Worker::Quitter);
  }
};
VT_REGISTER(Worker)

class SchedulingWithWorker : public Scheduling {
 protected:
  // Runs after the base fixture is built, so Make already has a world to work in.
  Worker* worker = Make("worker")->AddComponent<Worker>();
};

TEST_F(Scheduling, AGameClockWaitHoldsWhilePausedAndARealTimeWaitDoesNot) {
  Probe* p = MakeProbe("p");
  p->noteFrames = false;
  p->StartCoroutine(p->Wait(2));
  p->StartCoroutine(p->WaitReal(2));
  // The 3 s at scale 0 end the real-time wait of 2 s but add nothing to the game-clock one, which
  // then needs its full 1.9 + 0.1 s.
  Time::SetTimeScale(0);
  Seconds(3);
  EXPECT_EQ(Count("p:waited real"), 1);
  EXPECT_EQ(Count("p:waited"), 0);
  Time::SetTimeScale(1);
  Seconds(1.9);
  EXPECT_EQ(Count("p:waited"), 0);
  Seconds(0.1);
  EXPECT_EQ(Count("p:waited"), 1);
}

TEST_F(SchedulingWithWorker, UnderAnotherScreenNothingRunsAndTheGameResumesWhereItStood) {
  // A full-screen ad covers the app: its frames draw only.
  worker->Invoke("Ping", 0.5f);
  const RoutineId steps = worker->StartCoroutine(worker->Steps(3));
  Seconds(0.25);
  const double gameTime = Time::time();
  // 600 frames of 1/60 s are 10 s of real time, while the game clock stands still. Both waits are
  // then halfway through their 0.5 s.
  for (int i = 0; i < 600; ++i) world.SuspendedFrame(kFrame);
  EXPECT_DOUBLE_EQ(Time::time(), gameTime);
  EXPECT_NEAR(world.clock().realtime(), gameTime + 10, 1e-6);
  EXPECT_EQ(worker->pings, 0);
  EXPECT_EQ(worker->steps, std::vector<std::string>{"step 0"});
  // Once it goes, the same waits finish as if the covered time never passed.
  Seconds(0.25);
  EXPECT_EQ(worker->pings, 1);
  EXPECT_EQ(worker->steps, (std::vector<std::string>{"step 0", "step 1"}));
  // Two of three steps are logged, so the routine is in its second wait and must still be known
  // under its id.
  EXPECT_TRUE(world.scheduler().IsRunning(steps));
}

TEST_F(SchedulingWithWorker, InvokeRunsOnceAfterItsDelayOnTheGameClock) {
  worker->Invoke("Ping", 0.5f);
  EXPECT_TRUE(worker->IsInvoking("Ping"));
  EXPECT_TRUE(worker->IsInvoking());
  // Pausing after the call is queued shows that the delay is counted on the game clock: the paused
  // second counts for nothing, and 0.45 + 0.05 s complete it.
  Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(worker->pings, 0);
  Time::SetTimeScale(1);
  Seconds(0.45);
  EXPECT_EQ(worker->pings, 0);
  Seconds(0.05);
  EXPECT_EQ(worker->pings, 1);
  EXPECT_FALSE(worker->IsInvoking("Ping"));
  Seconds(1);
  EXPECT_EQ(worker->pings, 1);
}

TEST_F(SchedulingWithWorker, InvokeRepeatingRunsAtItsRateUntilCancelledByName) {
  worker->InvokeRepeating("Ping", 0.1f, 0.2f);
  // Due at 5 s, far beyond the 2 s this test runs, so it adds no pings and just shows what a
  // cancel by name leaves pending.
  worker->Invoke("PingAgainNow", 5);
  Seconds(1);
  EXPECT_EQ(worker->pings, 5);  // at 0.1, 0.3, 0.5, 0.7 and 0.9 s
  worker->CancelInvoke("Ping");
  EXPECT_FALSE(worker->IsInvoking("Ping"));
  EXPECT_TRUE(worker->IsInvoking("PingAgainNow")) << "cancelling by name leaves the others";
  Seconds(1);
  EXPECT_EQ(worker->pings, 5);
  worker->CancelInvoke();
  EXPECT_FALSE(worker->IsInvoking());
}

// If a zero delay asked for inside the call were served in the same frame, that frame would never
// end. Three frames must give exactly three pings.
TEST_F(SchedulingWithWorker, ACallThatSchedulesItselfAtOnceRunsOncePerFrame) {
  worker->Invoke("PingAgainNow", 0);
  Frames(3);
  EXPECT_EQ(worker->pings, 3);
}

TEST_F(SchedulingWithWorker, InvokeOfAnUnknownMethodIsReported) {
  worker->Invoke("Pong", 1);
  EXPECT_TRUE(Log::Contains("Worker on \"worker\" has no method \"Pong\""));
  EXPECT_FALSE(worker->IsInvoking());
}

TEST_F(SchedulingWithWorker, RoutinesStopByIdByNameAndAllAtOnce) {
  const RoutineId a = worker->StartCoroutine(worker->Steps(10));
  worker->StartCoroutine("Steps", Value::Int(10));
  worker->StartCoroutine("Steps", Value::Int(10));
  // Zero is the id StartCoroutine returns when it starts nothing, so a real routine must have
  // another.
  EXPECT_NE(a, 0u);
  EXPECT_EQ(world.scheduler().routineCount(), 3u);
  worker->StopCoroutine(a);
  EXPECT_FALSE(world.scheduler().IsRunning(a));
  EXPECT_EQ(world.scheduler().routineCount(), 2u);
  worker->StopCoroutine("Steps");
  EXPECT_EQ(world.scheduler().routineCount(), 0u) << "by name stops every routine of that name";
  worker->StartCoroutine(worker->Steps(10));
  worker->StartCoroutine(worker->Steps(10));
  worker->StopAllCoroutines();
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
  Seconds(2);
  // Five routines were started in all and each logged "step 0" at its start; 2 s later no further
  // entry may have come.
  EXPECT_EQ(worker->steps.size(), 5u) << "each ran up to its first wait only";
}

TEST_F(SchedulingWithWorker, RoutinesEndWithTheirBehaviourAndWhenTheirObjectIsDeactivated) {
  worker->StartCoroutine(worker->Steps(10));
  Seconds(0.5);
  worker->SetEnabled(false);
  Seconds(0.5);
  // The entries are "step 0" at the start, "step 1" at 0.5 s and "step 2" at 1 s, the last one
  // while the behaviour was disabled.
  EXPECT_EQ(worker->steps.size(), 3u) << "disabling the behaviour does not stop its routines";
  worker->gameObject()->SetActive(false);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
  // Switching the object on again must not revive the routines that ended when it was switched
  // off.
  worker->gameObject()->SetActive(true);
  Seconds(1);
  EXPECT_EQ(worker->steps.size(), 3u);

  worker->StartCoroutine(worker->Steps(10));
  worker->StartCoroutine(worker->Steps(10));
  Destroy(worker);
  // Destruction takes effect within a frame, so the count is read after one has run.
  Frames(1);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(SchedulingWithWorker, AnInactiveObjectCannotStartARoutine) {
  worker->gameObject()->SetActive(false);
  EXPECT_EQ(worker->StartCoroutine(worker->Steps(1)), 0u);
  EXPECT_TRUE(Log::Contains("is inactive"));
  // The object is still inactive here, yet the unknown name must be reported too.
  EXPECT_EQ(worker->StartCoroutine("Missing"), 0u);
  EXPECT_TRUE(Log::Contains("Worker on \"worker\" has no routine \"Missing\""));
}

TEST_F(SchedulingWithWorker, ARoutineStartedByNameTakesItsArgument) {
  worker->StartCoroutine("Steps", Value::Int(2));
  Seconds(1);
  EXPECT_EQ(worker->steps, (std::vector<std::string>{"step 0", "step 1", "done"}));
}

TEST_F(SchedulingWithWorker, ANestedRoutineRunsToItsEndBeforeItsParentGoesOn) {
  // Starting one frame in makes the expected number 31: 1 frame plus the 30 frames of the child's
  // 0.5 s wait. It also tells clock time from time since the start.
  Frames(1);  // the clock reads 1 frame
  worker->StartCoroutine(worker->Parent());
  // No frame has passed since the start: StartCoroutine itself runs the parent and the nested
  // child up to the first wait.
  EXPECT_EQ(worker->steps, (std::vector<std::string>{"parent begins", "child begins"}));
  Seconds(0.5);
  ASSERT_EQ(worker->steps.size(), 4u);
  EXPECT_EQ(worker->steps[2], "child ends");
  EXPECT_EQ(worker->steps[3], "parent resumes at 31") << "in the frame the child ended";
}

TEST_F(SchedulingWithWorker, ARoutineThatStopsItselfEndsAtItsNextWait) {
  worker->StartCoroutine("Quitter");
  // The first frame resumes the routine, which stops itself and logs once more. The later frames
  // would bring out the "was not stopped" entry if it were still alive.
  Frames(3);
  EXPECT_EQ(worker->steps, (std::vector<std::string>{"quitter begins", "quitter runs on to its next wait"}));
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(SchedulingWithWorker, WaitsForAFrameAndForAConditionAndAConditionMayStopOthers) {
  bool open = false;
  worker->StartCoroutine(worker->Gate(&open));
  Frames(3);
  EXPECT_TRUE(worker->steps.empty());
  open = true;
  Frames(1);
  EXPECT_EQ(worker->steps, (std::vector<std::string>{"gate opened"}));

  RoutineId victims[3] = {};
  for (RoutineId& v : victims) v = worker->StartCoroutine(worker->Steps(100));
  RoutineId target = victims[0];
  worker->StartCoroutine(worker->Stopper(&target));
  // Victims 1 and 2 are stopped from outside, and victim 0 is left for the Stopper's condition.
  // All three are still in their first 0.5 s wait after two frames, so a count of zero can come
  // only from the stops.
  for (int i = 1; i < 3; ++i) worker->StopCoroutine(victims[i]);
  Frames(2);
  EXPECT_EQ(worker->steps.back(), "stopper done");
  EXPECT_FALSE(world.scheduler().IsRunning(victims[0]));
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace engine_test
