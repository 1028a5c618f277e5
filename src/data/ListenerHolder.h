#pragma once

#include <algorithm>
#include <vector>

/** An ordered list of observers of type T that it does not own.

    notifyListeners() calls every observer in the order of registration. An
    observer may remove itself, or another observer, while being called: a
    removed observer is not called any more, and the others are all still
    called. Observers added during a walk are called from the next walk on.
*/
template <typename T>
class ListenerHolder
{
public:
    virtual ~ListenerHolder() = default;

    /** Appends the observer; adding one twice makes it called twice. */
    void addListener(T* listener) { listeners.push_back(listener); }

    /** Removes the first entry equal to the observer; unknown ones are ignored. */
    void removeListener(T* listener)
    {
        const auto found = std::find(listeners.begin(), listeners.end(), listener);
        if (found != listeners.end())
            listeners.erase(found);
    }

    int getNumListeners() const noexcept { return static_cast<int>(listeners.size()); }

    /** Calls callback(observer) on every observer, in order of registration. */
    template <typename Callback>
    void notifyListeners(Callback&& callback)
    {
        // Walk a copy: the live list may change under the callbacks.
        const auto walk = listeners;
        for (auto* listener : walk)
            if (isRegistered(listener))
                callback(*listener);
    }

private:
    bool isRegistered(T* listener) const
    {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }

    std::vector<T*> listeners;
};
