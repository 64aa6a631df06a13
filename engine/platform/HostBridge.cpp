/*
 * Checks and forwards calls to a replaceable host backend, and brings the host's calls back onto
 * the frame loop. An outgoing call has its descriptor reduced to one-letter codes, which must
 * equal the codes of the given arguments before the backend runs; the answer is checked the same
 * way. The backend and the named callbacks live in one state object behind a mutex. That mutex is
 * released before callStaticMethod enters the backend and before a callback runs, so both may use
 * the bridge again.
 */
#include "engine/platform/HostBridge.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {
constexpr const char* kTag = "host";

std::string desktopPlatform() {
#if defined(__ANDROID__)
    return "android";
#elif defined(__linux__)
    return "linux";
#elif defined(__APPLE__)
    return "mac";
#elif defined(_WIN32)
    return "windows";
#else
    return "unknown";
#endif
}

// The backend in place until another is set. The bridge checks descriptors before reaching it, so
// a wrong call is reported on the desktop too.
class DesktopHost : public HostBackend {
public:
    std::string platform() const override { return desktopPlatform(); }
    std::optional<HostValue> callStaticMethod(const std::string& className, const std::string& methodName,
                                              const HostArgs&, const std::string&) override {
        logDebug(kTag, "no host here: ", className, ".", methodName, " not called");
        return std::nullopt;
    }
};

struct BridgeState {
    std::mutex mutex;
    std::shared_ptr<HostBackend> backend = std::make_shared<DesktopHost>();
    std::map<std::string, HostBridge::Callback> callbacks;
};
// Built on first use, which makes the bridge usable from other static initialisers; the language
// makes that first construction thread-safe.
BridgeState& state() {
    static BridgeState s;
    return s;
}

// Reads one type of a descriptor at `pos`; false on anything but I, Z, F, V and String.
bool readType(std::string_view sig, size_t& pos, char& code) {
    if (pos >= sig.size())
        return false;
    const char c = sig[pos];
    if (c == 'I' || c == 'Z' || c == 'F' || c == 'V') {
        code = c;
        ++pos;
        return true;
    }
    constexpr std::string_view kString = "Ljava/lang/String;";
    // pos is below the size here, so substr cannot throw, and a shorter remainder simply fails to
    // match.
    if (sig.substr(pos, kString.size()) == kString) {
        code = 'S';
        pos += kString.size();
        return true;
    }
    return false;
}

// Splits "(IZLjava/lang/String;)V" into argument codes "IZS" and the result code 'V'.
bool parseDescriptor(std::string_view sig, std::string& args, char& result) {
    if (sig.empty() || sig[0] != '(')
        return false;
    size_t pos = 1;
    while (pos < sig.size() && sig[pos] != ')') {
        char code;
        // V is a valid type only as a result.
        if (!readType(sig, pos, code) || code == 'V')
            return false;
        args += code;
    }
    if (pos >= sig.size())
        return false;
    ++pos;
    // Nothing may follow the result type, so "()VV" is refused.
    return readType(sig, pos, result) && pos == sig.size();
}

char codeOf(const HostValue& v) {
    switch (v.type()) {
    case HostValue::Type::Int:
        return 'I';
    case HostValue::Type::Bool:
        return 'Z';
    case HostValue::Type::Float:
        return 'F';
    case HostValue::Type::String:
        return 'S';
    }
    // No descriptor yields this code, so such a value can never match one.
    return '?';
}
} // namespace

// ---------------------------------------------------------------- recording host

std::optional<HostValue> RecordingHost::callStaticMethod(const std::string& className, const std::string& methodName,
                                                         const HostArgs& args, const std::string& signature) {
    std::lock_guard lock(mutex_);
    calls_.push_back({className, methodName, args, signature});
    // Results are matched by method name alone; the class plays no part.
    for (const auto& [name, result] : results_)
        if (name == methodName)
            return result;
    return std::nullopt;
}

void RecordingHost::setResult(const std::string& methodName, std::optional<HostValue> result) {
    std::lock_guard lock(mutex_);
    // Dropping the old entry first keeps one result per method, so the newest wins. An empty
    // result answers like a method with none set.
    std::erase_if(results_, [&](auto& r) { return r.first == methodName; });
    results_.emplace_back(methodName, std::move(result));
}

// Returns a copy, so the caller can go through it while other threads keep recording.
std::vector<RecordingHost::Call> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

size_t RecordingHost::count(const std::string& methodName) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& c : calls_)
        n += c.methodName == methodName;
    return n;
}

// Forgets the calls but keeps the results that were set.
void RecordingHost::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// ---------------------------------------------------------------- bridge

std::optional<HostValue> HostBridge::callStaticMethod(const std::string& className, const std::string& methodName,
                                                      const HostArgs& args, const std::string& signature) {
    std::string codes;
    char resultCode = 0;
    if (!parseDescriptor(signature, codes, resultCode)) {
        logError(kTag, className, ".", methodName, ": malformed descriptor \"", signature, "\"; not called");
        return std::nullopt;
    }
    std::string given;
    for (const auto& a : args)
        given += codeOf(a);
    // Types must match exactly and nothing is converted: an int passed for "(F)V" gives "I"
    // against "F" and is refused.
    if (given != codes) {
        logError(kTag, className, ".", methodName, ": arguments (", given, ") do not match \"", signature,
                 "\"; not called");
        return std::nullopt;
    }
    std::shared_ptr<HostBackend> backend;
    {
        std::lock_guard lock(state().mutex);
        // This copy keeps the backend alive through the call even if setBackend replaces it
        // meanwhile.
        backend = state().backend;
    }
    auto result = backend->callStaticMethod(className, methodName, args, signature);
    // For a V descriptor, whatever the host answered is dropped without a log line.
    if (!result || resultCode == 'V')
        return std::nullopt;
    if (codeOf(*result) != resultCode) {
        logError(kTag, className, ".", methodName, ": the host answered a ", codeOf(*result), " for \"", signature,
                 "\"; ignored");
        return std::nullopt;
    }
    return result;
}

// The backend's platform() runs with the lock held, so it must not call back into the bridge: the
// mutex is not recursive.
std::string HostBridge::targetPlatform() {
    std::lock_guard lock(state().mutex);
    return state().backend->platform();
}

void HostBridge::setBackend(std::shared_ptr<HostBackend> backend) {
    std::lock_guard lock(state().mutex);
    // The backend is therefore never null, and the calls above use it without a check.
    state().backend = backend ? std::move(backend) : std::make_shared<DesktopHost>();
}

// A second registration under the same name replaces the first.
void HostBridge::registerCallback(const std::string& name, Callback fn) {
    std::lock_guard lock(state().mutex);
    state().callbacks[name] = std::move(fn);
}

void HostBridge::unregisterCallback(const std::string& name) {
    std::lock_guard lock(state().mutex);
    state().callbacks.erase(name);
}

void HostBridge::clearCallbacks() {
    std::lock_guard lock(state().mutex);
    state().callbacks.clear();
}

void HostBridge::postFromHost(const std::string& functionName, std::string argument) {
    // The closure owns its name and argument, because the host's strings may be gone by the time
    // the queue runs it.
    MainThreadQueue::post([functionName, argument = std::move(argument)] {
        Callback fn;
        {
            std::lock_guard lock(state().mutex);
            auto it = state().callbacks.find(functionName);
            // The function is copied out so that it can run unlocked; a callback may then
            // unregister or replace itself.
            if (it != state().callbacks.end())
                fn = it->second;
        }
        // Covers a name that is not registered as well as one registered with an empty function.
        if (!fn) {
            logWarn(kTag, "the host called ", functionName, ", which is not defined; ignored");
            return;
        }
        fn(argument);
    });
}

} // namespace engine
