#pragma once
// Owning holders of single-owner objects.
//
// MJAutoPtr and MJAutoArrayPtr hold temporary heap objects and blocks and
// delete them when they go; a holder's destructor never lets an exception from
// the deletion escape. MJAutoPtr2 carries an object from one owner to the
// next: an operation that receives one by reference takes the object over and
// leaves the caller's holder empty. MJAAutoPtrTransfer is the holder of the
// item that an insert or remove edit action moves out of its owner and back.

#include "MJUTIL/MJException.h"

#include <cstddef>
#include <utility>

template <typename T> class MJAutoPtr
{
public:
    explicit MJAutoPtr(T* object = nullptr) : m_object(object) {}
    MJAutoPtr(const MJAutoPtr&) = delete;
    MJAutoPtr& operator=(const MJAutoPtr&) = delete;
    virtual ~MJAutoPtr() { DeleteHeld(); }

    // Deletes the held object; the holder is empty afterwards.
    virtual void Free() { DeleteHeld(); }

    // Holds the object, deleting the one held before.
    void Set(T* object)
    {
        if (object == m_object)
            return;
        Free();
        m_object = object;
    }
    // Gives the object to the caller without deleting it.
    T* Detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

protected:
    T* m_object;

private:
    void DeleteHeld()
    {
        T* object = Detach();
        try
        {
            delete object;
        }
        catch (MJException* exception)
        {
            delete exception;
        }
        catch (...)
        {
        }
    }
};

template <typename T> class MJAutoArrayPtr : public MJAutoPtr<T>
{
public:
    explicit MJAutoArrayPtr(T* block = nullptr) : MJAutoPtr<T>(block) {}
    // Deletes the block as an array before the base destructor runs.
    ~MJAutoArrayPtr() override { delete[] this->Detach(); }

    void Free() override { delete[] this->Detach(); }

    T& operator[](std::size_t index) const { return this->m_object[index]; }
};

template <typename T> class MJAutoPtr2
{
public:
    MJAutoPtr2() = default;
    MJAutoPtr2(std::nullptr_t) {}
    explicit MJAutoPtr2(T* object) : m_object(object) {}
    // Takes the object over from the other holder, which is empty afterwards.
    MJAutoPtr2(MJAutoPtr2& other) : m_object(other.Detach()) {}
    MJAutoPtr2(MJAutoPtr2&& other) noexcept : m_object(other.Detach()) {}
    template <typename U> MJAutoPtr2(MJAutoPtr2<U>& other) : m_object(other.Detach()) {}
    template <typename U> MJAutoPtr2(MJAutoPtr2<U>&& other) : m_object(other.Detach()) {}
    ~MJAutoPtr2() { delete m_object; }

    MJAutoPtr2& operator=(MJAutoPtr2& other)
    {
        Reset(other.Detach());
        return *this;
    }
    MJAutoPtr2& operator=(MJAutoPtr2&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    template <typename U> MJAutoPtr2& operator=(MJAutoPtr2<U>& other)
    {
        Reset(other.Detach());
        return *this;
    }
    template <typename U> MJAutoPtr2& operator=(MJAutoPtr2<U>&& other)
    {
        Reset(other.Detach());
        return *this;
    }

    // Stores the pointer without deleting the one held.
    void Attach(T* object) { m_object = object; }
    // Gives the object to the caller; the holder is empty afterwards.
    T* Detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    // Holds the object (or nothing), deleting the one held before.
    void Reset(T* object = nullptr)
    {
        T* old = m_object;
        m_object = object;
        if (old != object)
            delete old;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool IsNull() const { return m_object == nullptr; }

private:
    T* m_object = nullptr;
};

// The single owner of an array: a new array replaces (and deletes) the old one.
template <typename T> class MJAutoArrayPtr2
{
public:
    MJAutoArrayPtr2() = default;
    explicit MJAutoArrayPtr2(T* block) : m_block(block) {}
    MJAutoArrayPtr2(const MJAutoArrayPtr2&) = delete;
    MJAutoArrayPtr2& operator=(const MJAutoArrayPtr2&) = delete;
    MJAutoArrayPtr2(MJAutoArrayPtr2&& other) noexcept : m_block(other.Detach()) {}
    MJAutoArrayPtr2& operator=(MJAutoArrayPtr2&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    ~MJAutoArrayPtr2() { delete[] m_block; }

    MJAutoArrayPtr2& operator=(T* block)
    {
        Reset(block);
        return *this;
    }
    void Reset(T* block = nullptr)
    {
        T* old = m_block;
        m_block = block;
        if (old != block)
            delete[] old;
    }
    T* Detach()
    {
        T* block = m_block;
        m_block = nullptr;
        return block;
    }

    T* Get() const { return m_block; }
    T& operator[](std::size_t index) const { return m_block[index]; }
    explicit operator bool() const { return m_block != nullptr; }

private:
    T* m_block = nullptr;
};

// The item of an insert, remove or change edit action: built from an owning
// holder, which it empties; the owner's insert callback takes the object out,
// the remove callback puts it back; what it still holds at the end is deleted.
// It moves, and never copies, so that one object has one owner.
template <typename T> class MJAAutoPtrTransfer
{
public:
    MJAAutoPtrTransfer() = default;
    explicit MJAAutoPtrTransfer(MJAutoPtr2<T>& holder) : m_object(holder.Detach()) {}
    MJAAutoPtrTransfer(const MJAAutoPtrTransfer&) = delete;
    MJAAutoPtrTransfer& operator=(const MJAAutoPtrTransfer&) = delete;
    MJAAutoPtrTransfer(MJAAutoPtrTransfer&& other) noexcept : m_object(other.m_object.Detach()) {}
    MJAAutoPtrTransfer& operator=(MJAAutoPtrTransfer&& other) noexcept
    {
        m_object.Reset(other.m_object.Detach());
        return *this;
    }
    ~MJAAutoPtrTransfer() = default;

    // Moves the held object into the holder (deleting what the holder had);
    // this is empty afterwards.
    void Give(MJAutoPtr2<T>& holder) { holder.Reset(m_object.Detach()); }
    // Takes the holder's object over (deleting what this had); the holder is
    // empty afterwards.
    void Take(MJAutoPtr2<T>& holder) { m_object.Reset(holder.Detach()); }

    T* Get() const { return m_object.Get(); }
    T* operator->() const { return m_object.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_object); }
    bool IsNull() const { return m_object.IsNull(); }

private:
    MJAutoPtr2<T> m_object;
};
