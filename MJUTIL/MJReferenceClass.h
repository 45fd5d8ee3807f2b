#pragma once
// Reference counting. A counted object starts with one reference, its
// creator's; each holder adds one and releases it; the release that reaches 0
// destroys the object through DestroyReferenceObject, which a class may
// override (to return the object to a pool, say). Counts are atomic: the sound
// library's worker threads take and drop references too.

#include <atomic>

// The counting interface. Interfaces derive from it as a virtual base, so that
// an object reached through several of them still has one count.
class IMJReferenceClass2
{
public:
    virtual ~IMJReferenceClass2() = default;

    // Adds one reference; answers the new count.
    virtual int AddRef() const = 0;
    // Drops one reference; answers the new count, 0 for the call that
    // destroyed the object.
    virtual int Release() const = 0;
};

class MJReferenceClass2 : public virtual IMJReferenceClass2
{
public:
    MJReferenceClass2() = default;
    // A copy is a new object with its own single reference.
    MJReferenceClass2(const MJReferenceClass2&) : IMJReferenceClass2() {}
    MJReferenceClass2& operator=(const MJReferenceClass2&) { return *this; }
    ~MJReferenceClass2() override;

    int AddRef() const override;
    int Release() const override;

    // Count through the interface, so that a holder template need not know
    // which counting base an object has.
    int MJReferenceClassAddRef() const { return AddRef(); }
    int MJReferenceClassRelease() const { return Release(); }
    // The current count (a cache finds the objects that only it holds).
    int MJReferenceClassCount() const { return m_reference_count.load(std::memory_order_acquire); }

protected:
    // Deletes the object.
    virtual void DestroyReferenceObject() const;

private:
    mutable std::atomic<int> m_reference_count{1};
};

// The counting base without an interface.
class MJReferenceClass
{
public:
    MJReferenceClass() = default;
    MJReferenceClass(const MJReferenceClass&) {}
    MJReferenceClass& operator=(const MJReferenceClass&) { return *this; }
    virtual ~MJReferenceClass();

    // Both answer the new count (0 for the release that destroyed the object).
    virtual int AddRef();
    virtual int Release();

    int MJReferenceClassAddRef() { return AddRef(); }
    int MJReferenceClassRelease() { return Release(); }
    int MJReferenceClassCount() const { return m_reference_count.load(std::memory_order_acquire); }

protected:
    // Deletes the object.
    virtual void DestroyReferenceObject();

private:
    std::atomic<int> m_reference_count{1};
};
