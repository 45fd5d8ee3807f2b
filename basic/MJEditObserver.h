#pragma once
// Observed objects and their observers. An observed object keeps plain
// pointers to its observers, which it does not own; an observer adds itself
// and takes itself out again. Delivery walks a copy of the observer list, so
// an observer that goes away during a delivery is not called later in it.

#include "basic/MJUpdateHint.h"

#include <algorithm>
#include <vector>

namespace MJEditor
{

template <typename T> class MJEditObservedObject
{
public:
    MJEditObservedObject() = default;
    // Observers belong to the object they observe, never to a copy of it.
    MJEditObservedObject(const MJEditObservedObject&) {}
    MJEditObservedObject& operator=(const MJEditObservedObject&) { return *this; }
    virtual ~MJEditObservedObject() = default;

    void AddObserver(MJEditUpdateTarget* observer) { m_observers.push_back(observer); }
    // Takes every entry of the observer out, from the deliveries under way too.
    void RemoveObserver(MJEditUpdateTarget* observer)
    {
        Erase(m_observers, observer);
        for (auto* pending : m_pending)
            Erase(*pending, observer);
    }
    int GetTotalObservers() const { return static_cast<int>(m_observers.size()); }
    MJEditUpdateTarget* GetObserver(int index) const
    {
        return m_observers[static_cast<size_t>(index)];
    }

    // Gives the list to every observer, in the order in which they came.
    void SendHintsToObservers(const MJUpdateHintList& hints)
    {
        std::vector<MJEditUpdateTarget*> pending = m_observers;
        // A delivery started by an observer's Update has a pending list of its
        // own, and does not disturb this one.
        m_pending.push_back(&pending);
        struct Pop
        {
            std::vector<std::vector<MJEditUpdateTarget*>*>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{m_pending};
        while (!pending.empty())
        {
            MJEditUpdateTarget* observer = pending.front();
            pending.erase(pending.begin());
            observer->Update(hints);
        }
    }

private:
    static void Erase(std::vector<MJEditUpdateTarget*>& list, MJEditUpdateTarget* observer)
    {
        list.erase(std::remove(list.begin(), list.end(), observer), list.end());
    }

    std::vector<MJEditUpdateTarget*> m_observers;
    std::vector<std::vector<MJEditUpdateTarget*>*> m_pending;
};

// An observer of objects of type T (which derive from MJEditObservedObject).
template <typename T> class MJEditObserver : public MJEditUpdateTarget
{
public:
    // Called after an object has been attached and before it is forgotten.
    virtual void OnObserverAttach(T*) {}
    virtual void OnObserverDetach(T*) {}
};

// Observes one object at a time.
template <typename T> class MJEditObserverSingle : public MJEditObserver<T>
{
public:
    MJEditObserverSingle() = default;
    MJEditObserverSingle(const MJEditObserverSingle&) = delete;
    MJEditObserverSingle& operator=(const MJEditObserverSingle&) = delete;
    // Stops observing; the hook is not called, the subclass being gone.
    ~MJEditObserverSingle() override
    {
        if (m_observed != nullptr)
            m_observed->RemoveObserver(this);
    }

    // Leaves the object observed before, if another.
    virtual void AttachObserved(T* object)
    {
        if (m_observed != nullptr && m_observed != object)
            DetachObserved();
        if (object == nullptr || m_observed == object)
            return;
        m_observed = object;
        object->AddObserver(this);
        this->OnObserverAttach(object);
    }
    virtual void DetachObserved()
    {
        if (m_observed == nullptr)
            return;
        m_observed->RemoveObserver(this);
        this->OnObserverDetach(m_observed);
        m_observed = nullptr;
    }
    virtual bool IsObserving(T* object) { return object == m_observed; }

    T* GetObserved() const { return m_observed; }

private:
    T* m_observed = nullptr;
};

// Observes several objects at once.
template <typename T> class MJEditObserverMultiple : public MJEditObserver<T>
{
public:
    MJEditObserverMultiple() = default;
    MJEditObserverMultiple(const MJEditObserverMultiple&) = delete;
    MJEditObserverMultiple& operator=(const MJEditObserverMultiple&) = delete;
    ~MJEditObserverMultiple() override
    {
        for (T* object : m_observed)
            object->RemoveObserver(this);
    }

    // An object already observed is not added twice.
    virtual void AttachObserved(T* object)
    {
        if (object == nullptr || IsObserving(object))
            return;
        m_observed.push_back(object);
        object->AddObserver(this);
        this->OnObserverAttach(object);
    }
    virtual void DetachObserved(T* object)
    {
        auto found = std::find(m_observed.begin(), m_observed.end(), object);
        if (found == m_observed.end())
            return;
        object->RemoveObserver(this);
        this->OnObserverDetach(object);
        // The hook may have changed the list.
        found = std::find(m_observed.begin(), m_observed.end(), object);
        if (found != m_observed.end())
            m_observed.erase(found);
    }
    void DetachAllObserved()
    {
        while (!m_observed.empty())
            DetachObserved(m_observed.back());
    }
    virtual bool IsObserving(T* object)
    {
        return std::find(m_observed.begin(), m_observed.end(), object) != m_observed.end();
    }

    int GetTotalObserved() const { return static_cast<int>(m_observed.size()); }
    T* GetObserved(int index) const { return m_observed[static_cast<size_t>(index)]; }

private:
    std::vector<T*> m_observed;
};

} // namespace MJEditor
