#pragma once
// A screen's count on a resource key of ResConfig. Screens of one family share their sheet, and
// two of them can stand at once (one stacked over the other): each takes a count when it enters
// the sheet, and the key is released (release_res) only when the last count goes, so that closing
// one screen never takes the pictures of another still open.
//
//   ResHold sheet_{kMailRes};   // in the screen, taken when it enters its sheet
//   sheet_.release();           // at its exit (the destructor lets go of a count still held)
#include <string>
#include <string_view>

namespace app {

class ResHold {
public:
    ResHold() = default;
    explicit ResHold(std::string key); // takes a count on the key
    ~ResHold();                        // release()
    ResHold(ResHold&& other) noexcept;
    ResHold& operator=(ResHold&& other) noexcept;
    ResHold(const ResHold&) = delete;
    ResHold& operator=(const ResHold&) = delete;

    // Lets the count go (once); the last count out releases the key.
    void release();
    bool held() const { return !key_.empty(); }
    const std::string& key() const { return key_; }

    // The counts held on a key now.
    static int holders(std::string_view key);

private:
    std::string key_;
};

} // namespace app
