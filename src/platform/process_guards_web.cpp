// The process guards of the WebAssembly build. The web page runs the
// program once in each instance, on an in-memory file system, with
// standard streams that the page provides and never closes, and no signal
// ever reaches it: there is nothing to guard and no file to remove.
#include "platform/process_guards.h"

namespace quarlin {

void guardProcess() {}

bool reachesUnusableStandardStream(int) {
    return false;
}

bool removeOnEndingSignal(const std::string&) {
    return true;
}

void forgetRemovedOnEndingSignal() {}

EndingSignalsHeld::EndingSignalsHeld() = default;
EndingSignalsHeld::~EndingSignalsHeld() = default;

}  // namespace quarlin
