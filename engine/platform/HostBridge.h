#pragma once
// Calls into the host (the Android app around the client) and the host's calls back.
//
// A call names a host class, a static method, typed arguments and the method's descriptor
// ("(ILjava/lang/String;Z)V"); the bridge checks the arguments against the descriptor before the
// host sees them. The host's calls back go to named global functions; they are queued from
// whatever thread the host uses and run on the frame loop.
//
// On the desktop there is no host: the platform reads "linux" and calls return nothing. Tests
// install a RecordingHost, which can pose as Android and records every call.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One argument or result: integer ("I"), boolean ("Z"), float ("F") or string ("Ljava/lang/String;").
class HostValue {
public:
    enum class Type { Int, Bool, Float, String };
    HostValue(int v) : value_(v) {}
    HostValue(bool v) : value_(v) {}
    HostValue(float v) : value_(v) {}
    HostValue(double v) : value_(static_cast<float>(v)) {}
    HostValue(const char* v) : value_(std::string(v)) {}
    HostValue(std::string v) : value_(std::move(v)) {}
    HostValue(std::string_view v) : value_(std::string(v)) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    int asInt() const { return type() == Type::Int ? std::get<int>(value_) : 0; }
    bool asBool() const { return type() == Type::Bool && std::get<bool>(value_); }
    float asFloat() const { return type() == Type::Float ? std::get<float>(value_) : 0.0f; }
    std::string asString() const { return type() == Type::String ? std::get<std::string>(value_) : std::string(); }
    bool operator==(const HostValue&) const = default;

private:
    std::variant<int, bool, float, std::string> value_;
};
using HostArgs = std::vector<HostValue>;

class HostBackend {
public:
    virtual ~HostBackend() = default;
    virtual std::string platform() const = 0;
    // Arguments already match the descriptor when this is called.
    virtual std::optional<HostValue> callStaticMethod(const std::string& className, const std::string& methodName,
                                                      const HostArgs& args, const std::string& signature) = 0;
};

// Records every call; answers with the results set for a method (none by default).
class RecordingHost : public HostBackend {
public:
    struct Call {
        std::string className;
        std::string methodName;
        HostArgs args;
        std::string signature;
    };
    explicit RecordingHost(std::string platform = "android") : platform_(std::move(platform)) {}

    std::string platform() const override { return platform_; }
    std::optional<HostValue> callStaticMethod(const std::string& className, const std::string& methodName,
                                              const HostArgs& args, const std::string& signature) override;

    void setResult(const std::string& methodName, std::optional<HostValue> result);
    std::vector<Call> calls() const;
    size_t count(const std::string& methodName) const;
    void clear();

private:
    std::string platform_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::vector<std::pair<std::string, std::optional<HostValue>>> results_;
};

class HostBridge {
public:
    // Nothing when the host has no result, on the desktop, or when the arguments do not match the
    // descriptor (logged; the host is not called).
    static std::optional<HostValue> callStaticMethod(const std::string& className, const std::string& methodName,
                                                     const HostArgs& args = {}, const std::string& signature = "()V");
    // "linux" on the desktop, "android" under a host posing as Android.
    static std::string targetPlatform();
    static bool isAndroid() { return targetPlatform() == "android"; }
    // Null puts the desktop back.
    static void setBackend(std::shared_ptr<HostBackend> backend);

    // Global functions the host calls by name, each with one text argument.
    using Callback = std::function<void(const std::string&)>;
    static void registerCallback(const std::string& name, Callback fn);
    static void unregisterCallback(const std::string& name);
    static void clearCallbacks();
    // For the host's side, from any thread: the function runs at the next drain of the frame
    // loop's queue, looked up by name then.
    static void postFromHost(const std::string& functionName, std::string argument);
};

} // namespace engine
