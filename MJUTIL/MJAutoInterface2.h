#pragma once
// A holder of one reference to a counted object (or of nothing). Copying adds
// a reference; assignment adds one to the new object before releasing the old;
// destruction releases. Passed by value, it holds a reference for the call.

#include <cstddef>
#include <utility>

template <typename T> class MJAutoInterface2
{
public:
    MJAutoInterface2() = default;
    MJAutoInterface2(std::nullptr_t) {}
    // Adopts the reference the caller has, such as a new object's first one:
    // no reference is added.
    explicit MJAutoInterface2(T* object) : m_object(object) {}

    MJAutoInterface2(const MJAutoInterface2& other) : m_object(other.m_object) { AddRefHeld(); }
    template <typename U> MJAutoInterface2(const MJAutoInterface2<U>& other) : m_object(other.Get())
    {
        AddRefHeld();
    }
    MJAutoInterface2(MJAutoInterface2&& other) noexcept : m_object(other.Detach()) {}
    template <typename U> MJAutoInterface2(MJAutoInterface2<U>&& other) : m_object(other.Detach())
    {
    }

    ~MJAutoInterface2() { ReleaseHeld(m_object); }

    MJAutoInterface2& operator=(const MJAutoInterface2& other)
    {
        Assign(other.m_object);
        return *this;
    }
    template <typename U> MJAutoInterface2& operator=(const MJAutoInterface2<U>& other)
    {
        Assign(other.Get());
        return *this;
    }
    MJAutoInterface2& operator=(MJAutoInterface2&& other) noexcept
    {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }
    MJAutoInterface2& operator=(std::nullptr_t)
    {
        Free();
        return *this;
    }
    // Which of Attach and Assign is meant must be said.
    MJAutoInterface2& operator=(T*) = delete;

    // Holds the object with a reference added for this holder, releasing the
    // one held before.
    void Assign(T* object)
    {
        if (object != nullptr)
            object->AddRef();
        T* old = m_object;
        m_object = object;
        ReleaseHeld(old);
    }
    // Adopts the caller's reference to the object, releasing the one held before.
    void Attach(T* object)
    {
        T* old = m_object;
        m_object = object;
        ReleaseHeld(old);
    }
    // Gives the held reference to the caller; the holder is empty afterwards.
    T* Detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    // Releases the held object; the holder is empty afterwards.
    void Free() { ReleaseHeld(Detach()); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool IsNull() const { return m_object == nullptr; }

    template <typename U> bool operator==(const MJAutoInterface2<U>& other) const
    {
        return m_object == other.Get();
    }
    bool operator==(const T* object) const { return m_object == object; }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }

private:
    void AddRefHeld()
    {
        if (m_object != nullptr)
            m_object->AddRef();
    }
    static void ReleaseHeld(T* object)
    {
        if (object != nullptr)
            object->Release();
    }

    T* m_object = nullptr;
};
