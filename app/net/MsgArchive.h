#pragma once
// One definition of a message for both ends. A message is a struct with one template
//
//     template <typename Ar> void Serialize(Ar& ar) { ar.value(result); if (result == 0) ar.value(token); }
//
// that a reading archive (over an incoming message) and a writing archive (over an outgoing one)
// both run, so that the client's decoder and the development server's encoder can never
// disagree on the order of the fields. Branches read their condition first.
//
// Header only, on the wire codec alone: the development server links it without the engine.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/public/msg_def.h"
#include "engine/base/Log.h"
#include "engine/wire/Message.h"

namespace app::msgwire {

inline constexpr const char* kLogTag = "网路日志";

// Reads the fields in order. A field of the wrong kind, a missing field, a number that does not
// fit its member, or a count that the rest of the message cannot hold makes the read bad; the
// members read after that are left as they were (zero or empty).
class ReadArchive {
public:
    static constexpr bool kReading = true;
    explicit ReadArchive(engine::CRecvMsg& msg) : msg_(msg) {}

    void value(int64_t& v) {
        const int64_t x = msg_.ReadIntData();
        if (ok())
            v = x;
    }
    void value(int& v) {
        const int64_t x = msg_.ReadIntData();
        if (!ok())
            return;
        if (x < INT_MIN || x > INT_MAX)
            return fail("an integer beyond 32 bits");
        v = int(x);
    }
    // A float field (tag 2); an integer in its place is a field of another kind.
    void value(double& v) {
        const double x = msg_.ReadFloat();
        if (ok())
            v = x;
    }
    void value(std::string& v) {
        std::string x = msg_.ReadString();
        if (ok())
            v = std::move(x);
    }
    // A count, then that many items; each item takes at least `fieldsPerItem` fields, so a count
    // the rest of the message cannot hold is refused before anything is read.
    template <typename T> void list(std::vector<T>& items, uint32_t fieldsPerItem = 1) {
        const int64_t n = msg_.ReadIntData();
        if (!ok())
            return;
        // Weighed by division: a product of a huge count could wrap past the check.
        if (n < 0 || uint64_t(n) > msg_.remainingFields() / std::max<uint32_t>(fieldsPerItem, 1))
            return fail("a count beyond the message");
        std::vector<T> read(static_cast<size_t>(n));
        for (T& item : read) {
            item_(item);
            if (!ok())
                return;
        }
        items = std::move(read);
    }

    // As list(), but a count of 0 or less reads as an empty list and the reading goes on.
    template <typename T> void listOrEmpty(std::vector<T>& items, uint32_t fieldsPerItem = 1) {
        const int64_t n = msg_.ReadIntData();
        if (!ok())
            return;
        if (n <= 0) {
            items.clear();
            return;
        }
        if (uint64_t(n) > msg_.remainingFields() / std::max<uint32_t>(fieldsPerItem, 1))
            return fail("a count beyond the message");
        std::vector<T> read(static_cast<size_t>(n));
        for (T& item : read) {
            item_(item);
            if (!ok())
                return;
        }
        items = std::move(read);
    }

    bool ok() const { return !bad_ && !msg_.isBad(); }
    const std::string& why() const { return why_; }

private:
    template <typename T> void item_(T& item) {
        if constexpr (requires { item.Serialize(*this); })
            item.Serialize(*this);
        else
            value(item);
    }
    void fail(const char* why) {
        if (!bad_)
            why_ = why;
        bad_ = true;
    }

    engine::CRecvMsg& msg_;
    bool bad_ = false;
    std::string why_;
};

// What every writing archive shares: a list goes out as its count, then each item in order.
// `Derived` gives value() for an integer and a text.
template <typename Derived> class WritingArchive {
public:
    static constexpr bool kReading = false;
    template <typename T> void list(std::vector<T>& items, uint32_t = 1) {
        Derived& self = static_cast<Derived&>(*this);
        self.value(int64_t(items.size()));
        for (T& item : items) {
            if constexpr (requires { item.Serialize(self); })
                item.Serialize(self);
            else
                self.value(item);
        }
    }
    template <typename T> void listOrEmpty(std::vector<T>& items, uint32_t n = 1) { list(items, n); }
    bool ok() const { return true; }
};

// Writes the fields in order.
class WriteArchive : public WritingArchive<WriteArchive> {
public:
    explicit WriteArchive(engine::CSendMsg& msg) : msg_(msg) {}

    void value(const int64_t& v) { msg_.WriteInt(v); }
    void value(const int& v) { msg_.WriteInt(v); }
    void value(const double& v) { msg_.WriteFloat(v); }
    void value(const std::string& v) { msg_.WriteString(v); }

private:
    engine::CSendMsg& msg_;
};

// Reads the whole message into `out` without a log line, for a handler that words its own refusal.
// `out` comes in with its context members (those that are not on the wire but decide a branch)
// and is replaced only when the whole read succeeded; a bad read leaves it untouched and, when
// `why` is given, says what was wrong there (empty when the message itself went bad: a missing
// field or one of another kind).
template <typename T> bool readWhole(engine::CRecvMsg& msg, T& out, std::string* why = nullptr) {
    T read = out;
    ReadArchive ar(msg);
    read.Serialize(ar);
    if (!ar.ok()) {
        if (why)
            *why = ar.why();
        return false;
    }
    out = std::move(read);
    return true;
}

// Decodes the whole message into `out` as readWhole does; a bad message logs one line with the
// message's name.
template <typename T> bool decode(engine::CRecvMsg& msg, T& out) {
    std::string why;
    if (readWhole(msg, out, &why))
        return true;
    const std::string_view name = msgName(msg.GetType());
    engine::logError(kLogTag, name.empty() ? std::to_string(msg.GetType()) : std::string(name),
                     ": malformed message ignored", why.empty() ? std::string() : " (" + why + ")");
    return false;
}

// Writes the fields of `fields` after what `msg` holds already (the part of a reply that follows
// one that another writer laid down).
template <typename T> void append(engine::CSendMsg& msg, T fields) {
    WriteArchive ar(msg);
    fields.Serialize(ar);
}

// The message `id` with the fields of `fields`.
template <typename T> engine::CSendMsg encode(engine::MsgId id, T fields) {
    engine::CSendMsg msg(id);
    append(msg, std::move(fields));
    return msg;
}

} // namespace app::msgwire
