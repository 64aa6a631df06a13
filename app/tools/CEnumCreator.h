#pragma once
// Numbers the members of an enumeration shared with the server: 1, 2, 3, ... per counter.

namespace app {

class CEnumCreator {
public:
    int GetEnumVale() { return ++last_; }

private:
    int last_ = 0;
};

} // namespace app
