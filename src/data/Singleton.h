#pragma once

/** Base of every global object of class T (curiously recurring).

    getInstance() creates the instance with new on first use. Most singletons
    also derive from juce::DeletedAtShutdown, so they are deleted at shut-down
    in the reverse order of their creation. Deleting the instance clears the
    instance pointer, so a later getInstance() would create a fresh one; code
    that only wants to detach from a singleton uses getInstanceWithoutCreating()
    so that it never brings a deleted one back.

    Message thread only.
*/
template <typename T>
class Singleton
{
public:
    virtual ~Singleton()
    {
        if (owner == this)
        {
            instance = nullptr;
            owner = nullptr;
        }
    }

    static T* getInstance()
    {
        if (instance == nullptr)
        {
            instance = new T();
            owner = instance;
        }
        return instance;
    }

    /** The instance, or nullptr when none exists. Never creates one. */
    static T* getInstanceWithoutCreating() noexcept { return instance; }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;

private:
    static inline T* instance = nullptr;
    // The same object seen through this base, so that the destructor can tell
    // its own instance apart without casting a half-destroyed object.
    static inline Singleton* owner = nullptr;
};
