#pragma once
// Counts the allocations made between Start and Stop on any thread, to
// prove that a steady frame allocates nothing.
namespace AllocCounter {
void Start();
long Stop();  // the number counted since Start
}  // namespace AllocCounter
