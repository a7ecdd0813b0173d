// time_limit.h - --render and --list end within a time limit, whatever a module does. A call into
// a module (its entry point while it loads, a routine, a callback, a mouse function) that has not
// returned when the limit has passed ends the run: the bench says which gauge and which call,
// removes what the run made for itself (the picture file it claimed, its private registry key) and
// ends with kTimeLimitExitCode. It cannot go on instead: the thread that would is stuck in the
// module, and a module that hangs in its entry point holds the system's loader lock with it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "call_watch.h"

constexpr UINT kTimeLimitExitCode = 3;

class RunTimeLimit : public CallWatcher {
public:
    // Watches every call the host makes while it lives; `abandon` undoes what the run made, in
    // order, should the limit end it.
    RunTimeLimit(int seconds, std::vector<std::function<void()>> abandon);
    ~RunTimeLimit();
    RunTimeLimit(const RunTimeLimit&) = delete;
    RunTimeLimit& operator=(const RunTimeLimit&) = delete;

    void Began(const std::string& what) override;
    void Ended() override;

private:
    static DWORD WINAPI Watch(void* self);
    void EndTheRun();

    CRITICAL_SECTION lock_;
    HANDLE stop_ = nullptr;
    HANDLE started_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD limitMs_;
    int seconds_;
    std::vector<std::function<void()>> abandon_;
    std::string what_;  // the call in progress, while `running_`
    DWORD began_ = 0;
    bool running_ = false;
};
