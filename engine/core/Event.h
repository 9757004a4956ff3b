#pragma once
// Multicast event: any number of handlers, subscribed and unsubscribed by id.
// Handlers may unsubscribe (themselves or others) while the event is firing.
#include <cstdint>
#include <functional>
#include <vector>

namespace cf {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    /// Adds a handler; the id removes it again.
    Id subscribe(Handler h) {
        Id id = ++m_nextId;
        m_handlers.push_back({id, std::move(h)});
        return id;
    }
    /// Removes a handler; an unknown id is ignored.
    void unsubscribe(Id id) {
        for (auto& e : m_handlers)
            if (e.id == id) e.id = 0;
        if (m_firing == 0) compact();
    }
    /// Removes every handler.
    void clear() {
        for (auto& e : m_handlers) e.id = 0;
        if (m_firing == 0) compact();
    }
    /// Calls the handlers in subscription order; handlers added while firing wait for the next call.
    void invoke(Args... args) {
        ++m_firing;
        size_t n = m_handlers.size();
        for (size_t i = 0; i < n; ++i) {
            if (m_handlers[i].id == 0) continue;
            auto h = m_handlers[i].handler;  // copy: the vector may grow while calling
            h(args...);
        }
        if (--m_firing == 0) compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& e : m_handlers) n += e.id != 0;
        return n;
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    void compact() { std::erase_if(m_handlers, [](const Entry& e) { return e.id == 0; }); }
    std::vector<Entry> m_handlers;
    Id m_nextId = 0;
    int m_firing = 0;
};

}  // namespace cf
