#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The calling thread's stack, one frame a line, for contract errors raised at load time.
std::string stackTrace(int skipFrames = 1);

// An error that remembers the stack where it was raised.
class TracedError : public std::runtime_error {
public:
    explicit TracedError(const std::string& what) : std::runtime_error(what), trace_(stackTrace(2)) {}
    const std::string& trace() const { return trace_; }

private:
    std::string trace_;
};

} // namespace engine
