// call_watch.h - which call into a module the stand-in host is making right now, told to whoever
// watches (the bench's time limit), so that a module that never returns can be named.
#pragma once

#include <string>

class CallWatcher {
public:
    // A call begins: `what` names it, as "FAULTY (gauge00): GaugeUpdate". Calls do not nest here:
    // the host watches the outermost one.
    virtual void Began(const std::string& what) = 0;
    virtual void Ended() = 0;

protected:
    ~CallWatcher() = default;
};

// The one watcher of the process, or none (null); it must outlive every call made meanwhile.
void WatchCalls(CallWatcher* watcher);

// Tells the watcher, if any, for as long as it lives: around a routine, a callback or a load,
// named "CALLER: CALL", or "CALL" for no caller.
class WatchedCall {
public:
    WatchedCall(const std::string& caller, const char* call);
    ~WatchedCall();
    WatchedCall(const WatchedCall&) = delete;
    WatchedCall& operator=(const WatchedCall&) = delete;

private:
    bool outermost_ = false;
};
