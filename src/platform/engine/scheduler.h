#pragma once
// Scheduled calls (Invoke) and running routines of every behaviour of a world.
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/value.h"

class Behaviour;
class Clock;
struct MethodInfo;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();

  // arg: the one argument of a method that takes one (a scene binding's).
  void Invoke(Behaviour* owner, const std::string& method, float delay, float rate, Value arg = {});
  void CancelInvoke(const Behaviour* owner, const std::string* method);
  bool IsInvoking(const Behaviour* owner, const std::string* method) const;
  // Calls the scheduled methods whose time has come, in time order.
  void RunDueInvokes();

  RoutineId Start(Behaviour* owner, Routine routine, std::string name = {});
  void Stop(RoutineId id);
  void Stop(const Behaviour* owner, const std::string& name);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineId id) const;
  // Resumes the routines whose wait is over.
  void RunRoutines();

  size_t routineCount() const;
  size_t invokeCount() const { return liveCalls_ + invokesLater_.size(); }

  // The scheduler resuming a routine right now, for nested awaits.
  static Scheduler* Running();
  RoutineId StartChild(Routine child);
  const Clock& clock() const { return clock_; }

 private:
  struct Entry {
    // Its wait as it was when it last stopped running (only running changes
    // it), so that the walk over waits on a clock reads no routine's frame;
    // what the walk reads comes first.
    double until = 0;
    long long afterFrame = 0;
    RoutineWait::Kind waitKind = RoutineWait::Kind::Frame;
    bool stopped = false;
    RoutineId id;
    Behaviour* owner;
    Routine::Handle handle;
    RoutineId parent = 0;  // the routine awaiting this one, if any
    std::string name;
  };
  struct Invocation {
    Behaviour* owner;  // null while the slot is free
    const MethodInfo* method;
    std::string name;
    float rate;  // < 0: once
    Value arg;
    unsigned long long order = 0;  // ties go to the call asked for first
  };
  // A call whose time has come within this frame.
  struct Due {
    double due;
    unsigned long long order;
    unsigned slot;  // in calls_
  };
  struct Later {
    bool operator()(const Due& a, const Due& b) const { return a.due > b.due || (a.due == b.due && a.order > b.order); }
  };
  struct Asked {
    Due due;
    Invocation call;
  };
  unsigned Keep(Invocation call);
  void Free(unsigned slot);
  void Schedule(Asked asked);
  void TrimCalls();
  bool WaitOver(const Entry& e) const;
  void Resume(size_t index);
  void ResumeParent(RoutineId parent, RoutineId child);
  void DestroyStopped();
  void Compact();
  void SetWake(size_t index);

  const Clock& clock_;
  std::vector<Entry> routines_;
  // Per routine, the game time from which its wait may be over: its deadline
  // for a wait on the game clock, minus infinity for every other wait (asked
  // each frame), infinity once stopped. The frame reads this short list, not
  // every routine, to find the few whose wait may be over.
  std::vector<double> wakeAt_;
  // A call stays in its slot while it is scheduled (it moves nowhere when it
  // is due again); freed slots are used again by later calls. dueAt_ holds
  // each slot's time (infinity when free), the list a frame reads to find the
  // calls whose time has come.
  std::vector<Invocation> calls_;
  std::vector<double> dueAt_;
  std::vector<unsigned> freeSlots_;
  size_t liveCalls_ = 0;
  std::vector<Due> dueNow_;          // this frame's calls, the next one last
  std::vector<Asked> invokesLater_;  // asked for while calls run: from the next frame
  RoutineId nextId_ = 1;
  unsigned long long nextOrder_ = 1;
  int runningDepth_ = 0;
  bool needsCompact_ = false;
  bool runningInvokes_ = false;
  bool resumingAll_ = false;
};
