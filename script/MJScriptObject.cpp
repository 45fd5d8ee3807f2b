/*
 * Keeps script objects as hash maps of named values, counted by references and reachable through
 * numeric keys in the environment's table. A read tries the object's own entries and then its
 * prototype; a write first asks CanPut, unless it is forced. Built-in objects hold native
 * functions in a second map and turn one into a property when its name is first read. Enumerators
 * are registered with the object they walk, so that removing an entry can move them on. The table
 * does not own the objects: Release alone decides when one goes, and releasing a value can run
 * into this code again, which is why the order of steps matters in the deleting methods.
 */
#include "MJScriptObject.h"

#include "script/MJScriptEnvironment.h"
#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptSession.h"

#include <algorithm>
#include <cstring>

MJScriptObject::PropertyEnumerator::~PropertyEnumerator() = default;

MJScriptObject::MJScriptObject(bool addToTable)
{
    // An object left out here gets its key from the first GetKey that finds a table.
    if (addToTable)
        MJScriptObjectTable::AddObject(this);
}

MJScriptObject::~MJScriptObject()
{
    // Enumerators go first, since they point at entries and may hold a reference to the prototype.
    // Each call takes the front one off the list, which ends the loop.
    while (!m_enumerators.empty())
        DeleteEnumerator(m_enumerators.front());
    DeleteAllEntries();
    // These are entries set aside by an earlier ClearForReuse; DeleteAllEntries does not reach
    // them.
    while (m_spareEntries != nullptr)
    {
        Entry* next = m_spareEntries->m_next;
        delete m_spareEntries;
        m_spareEntries = next;
    }
    if (m_key != 0)
        MJScriptObjectTable::RemoveObject(m_key);
}

// Empties an unreferenced object without deleting it. When the answer is false, the object must
// not be reused.
bool MJScriptObject::ClearForReuse()
{
    if (m_refCount != 0)
        return false;
    while (!m_enumerators.empty())
        DeleteEnumerator(m_enumerators.front());
    // The entries move to the spare list, where AddEntry picks them up instead of allocating.
    DeleteAllEntries(true);
    if (m_key != 0)
        MJScriptObjectTable::RemoveObject(m_key);
    // Releasing the properties may have given it a count or a key again.
    return m_refCount == 0 && m_key == 0 && m_count == 0 && m_enumerators.empty();
}

// Gives up the key only and leaves the properties in place. An object still referenced or being
// enumerated is refused before anything changes.
bool MJScriptObject::ReleaseKeyForReuse()
{
    if (m_refCount != 0 || !m_enumerators.empty())
        return false;
    if (m_key != 0)
        MJScriptObjectTable::RemoveObject(m_key);
    return m_refCount == 0 && m_key == 0;
}

// Enumerators are not adjusted here. Callers delete them or clear their m_next first, or they
// would point at entries that are gone.
void MJScriptObject::DeleteAllEntries(bool keep)
{
    // Goes up when entries are added or removed, but not when an existing entry gets a new value.
    ++m_shapeChanges;
    // The map is emptied before any value goes: releasing a value may destroy
    // objects that look at this one.
    ForgetFound(nullptr);
    Entry* heads[ms_bucketCount];
    // Counts down the entries still to be found, so the walk over the buckets stops as soon as the
    // last one has been detached.
    int left = m_count;
    int used = 0;
    for (int bucket = 0; bucket < ms_bucketCount && left > 0; ++bucket)
    {
        Entry* head = m_heads[bucket];
        if (head == nullptr)
            continue;
        heads[used++] = head;
        for (Entry* entry = head; entry != nullptr; entry = entry->m_next)
            --left;
        m_heads[bucket] = m_tails[bucket] = nullptr;
    }
    // From here on the object looks empty to code that is run by the releases below.
    m_count = 0;
    for (int i = 0; i < used; ++i)
    {
        Entry* entry = heads[i];
        while (entry != nullptr)
        {
            // Read first, because both branches below destroy the link.
            Entry* next = entry->m_next;
            if (keep)
            {
                // The value goes before the entry joins the spare list, so that an AddEntry set
                // off by the release cannot be given this same entry.
                entry->m_value.SetUndefined();
                entry->m_next = m_spareEntries;
                m_spareEntries = entry;
            }
            else
                delete entry;
            entry = next;
        }
    }
}

void MJScriptObject::AddRef()
{
    ++m_refCount;
}

void MJScriptObject::Release()
{
    // Tests the count before the decrement, so only the step from 1 to 0 destroys. DestroyObject
    // may delete the object, so nothing can follow it.
    if (m_refCount-- == 1)
        DestroyObject();
}

void MJScriptObject::AddObjectToTable()
{
    // A key of zero means not in the table; the test keeps an object from being entered twice.
    if (m_key == 0 && MJScriptObjectTable::GetTable() != nullptr)
        MJScriptObjectTable::AddObject(this);
}

MJScriptObject* MJScriptObject::Prototype()
{
    return nullptr;
}

int MJScriptObject::Class()
{
    return PlainObject;
}

// One shared value, so that methods returning a reference have something lasting to return for a
// missing name.
const MJScriptValue& MJScriptObject::UndefinedValue()
{
    static const MJScriptValue undefined;
    return undefined;
}

const MJScriptValue& MJScriptObject::Value()
{
    return UndefinedValue();
}

// Each step doubles the hash and adds a byte, wrapping at 32 bits: "ab" gives 2 * 97 + 98 = 292.
// FindEntry repeats the formula inline, so the two must change together or entries are no longer
// found. Null hashes like the empty name.
unsigned MJScriptObject::HashName(const char* name, unsigned* fullHash)
{
    uint32_t h = 0;
    if (name != nullptr)
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
            h = 2 * h + *p;
    if (fullHash != nullptr)
        *fullHash = h;
    return h % ms_bucketCount;
}

MJScriptObject::Entry* MJScriptObject::FindEntry(const char* name) const
{
    if (name == nullptr)
        name = "";
    // Callers often pass the same pointer again, so the last hit for it is tried before hashing.
    FoundEntry& found = m_found[FoundSlot(name)];
    // An equal pointer is not enough, as the buffer may hold another name by now; the text is
    // compared as well.
    if (found.m_name == name)
    {
        const char* own = found.m_entry->m_name.c_str();
        std::size_t i = 0;
        while (own[i] != 0 && own[i] == name[i])
            ++i;
        // The loop stops at the first difference or at the end of the entry's name; equal bytes
        // here mean both names ended together.
        if (own[i] == name[i])
            return found.m_entry;
    }
    // The hash and the length in one pass over the name.
    uint32_t hash = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    for (; *p; ++p)
        hash = 2 * hash + *p;
    std::size_t length = static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(name));
    unsigned bucket = hash % ms_bucketCount;
    for (Entry* entry = m_heads[bucket]; entry != nullptr; entry = entry->m_next)
    {
        // Characters are compared only when the full hash and the length agree, since different
        // hashes can share a bucket.
        if (entry->m_hash != hash || entry->m_name.size() != length)
            continue;
        // Names are short: a loop here costs less than a call.
        const char* other = entry->m_name.data();
        std::size_t i = 0;
        while (i < length && other[i] == name[i])
            ++i;
        if (i == length)
        {
            // Only hits are remembered, so AddEntry need not clear anything; ForgetFound has to
            // drop the hit before its entry goes.
            found.m_name = name;
            found.m_entry = entry;
            return entry;
        }
    }
    return nullptr;
}

// Does not look for an entry of the same name: the caller must have made sure there is none, as
// ForcePut does. The new entry goes to the tail, so a bucket keeps the order of insertion.
void MJScriptObject::AddEntry(const char* name, const MJScriptValue& value)
{
    Entry* entry = m_spareEntries;
    if (entry != nullptr)
        m_spareEntries = entry->m_next;
    else
        entry = new Entry;
    entry->m_name = name != nullptr ? name : "";
    entry->m_value = value;
    entry->m_bucket = static_cast<int>(HashName(name, &entry->m_hash));
    entry->m_next = nullptr;
    entry->m_prev = m_tails[entry->m_bucket];
    ++m_shapeChanges;
    if (entry->m_prev != nullptr)
        entry->m_prev->m_next = entry;
    else
        m_heads[entry->m_bucket] = entry;
    m_tails[entry->m_bucket] = entry;
    ++m_count;
}

// The order of enumeration is by bucket and, within one, by insertion; it is not the order in
// which the properties were added to the object as a whole.
MJScriptObject::Entry* MJScriptObject::FirstInOrder(int fromBucket) const
{
    for (int bucket = fromBucket; bucket < ms_bucketCount; ++bucket)
        if (m_heads[bucket] != nullptr)
            return m_heads[bucket];
    return nullptr;
}

MJScriptObject::Entry* MJScriptObject::NextInOrder(const Entry* entry) const
{
    if (entry->m_next != nullptr)
        return entry->m_next;
    // For the last bucket the start lies past the end, the search does not run and the answer is
    // null.
    return FirstInOrder(entry->m_bucket + 1);
}

// Null clears every remembered hit, an entry only those that point at it.
void MJScriptObject::ForgetFound(const Entry* entry)
{
    for (FoundEntry& found : m_found)
        if (entry == nullptr || found.m_entry == entry)
            found = FoundEntry();
}

void MJScriptObject::RemoveEntry(Entry* entry)
{
    ++m_shapeChanges;
    ForgetFound(entry);
    // An enumeration under way moves past the entry before it goes.
    for (BasicPropertyEnumerator* enumerator : m_enumerators)
        if (enumerator->m_next == entry)
            enumerator->m_next = NextInOrder(entry);
    if (entry->m_prev != nullptr)
        entry->m_prev->m_next = entry->m_next;
    else
        m_heads[entry->m_bucket] = entry->m_next;
    if (entry->m_next != nullptr)
        entry->m_next->m_prev = entry->m_prev;
    else
        m_tails[entry->m_bucket] = entry->m_prev;
    --m_count;
    // Deleted last, when the map no longer shows it, because destroying the value may release
    // objects that come back to this one.
    delete entry;
}

// The reference points into the entry and is good only until that entry is removed. A caller about
// to run script code should copy the value, as DefaultValue does.
const MJScriptValue& MJScriptObject::Get(const char* name)
{
    if (Entry* entry = FindEntry(name))
        return entry->m_value;
    if (MJScriptObject* prototype = Prototype())
        return prototype->Get(name);
    return UndefinedValue();
}

// A refused write is dropped silently; nothing tells the caller.
void MJScriptObject::Put(const char* name, const MJScriptValue& value)
{
    if (!CanPut(name))
        return;
    ForcePut(name, value);
}

// Ignores the ReadOnly attribute and writes to the object itself, never to its prototype.
void MJScriptObject::ForcePut(const char* name, const MJScriptValue& value)
{
    if (Entry* entry = FindEntry(name))
        entry->m_value = value;
    else
        AddEntry(name, value);
}

// An own entry decides alone. Without one the prototype is asked, so a read-only property there
// also stops this object from getting its own.
bool MJScriptObject::CanPut(const char* name)
{
    if (Entry* entry = FindEntry(name))
        return (entry->m_value.GetAttributes() & MJScriptValue::ReadOnly) == 0;
    if (MJScriptObject* prototype = Prototype())
        return prototype->CanPut(name);
    return true;
}

bool MJScriptObject::HasProperty(const char* name)
{
    if (FindEntry(name) != nullptr)
        return true;
    if (MJScriptObject* prototype = Prototype())
        return prototype->HasProperty(name);
    return false;
}

// Null means there is no such property, which Get cannot tell from a property whose value is
// undefined.
const MJScriptValue* MJScriptObject::LookUpProperty(const char* name)
{
    return HasProperty(name) ? &Get(name) : nullptr;
}

bool MJScriptObject::Delete(const char* name)
{
    Entry* entry = FindEntry(name);
    // A missing name counts as deleted; false is kept for DontDelete. The prototype is not looked
    // at.
    if (entry == nullptr)
        return true;
    if (entry->m_value.GetAttributes() & MJScriptValue::DontDelete)
        return false;
    RemoveEntry(entry);
    return true;
}

// Removes the entry even when it is marked DontDelete.
void MJScriptObject::ForceDelete(const char* name)
{
    if (Entry* entry = FindEntry(name))
        RemoveEntry(entry);
}

void MJScriptObject::DefaultValue(MJScriptValue& out, MJScriptValue::Type hint)
{
    const char* names[2] = {"valueOf", "toString"};
    // valueOf is tried first, except with a String hint, which puts toString in front.
    if (hint == MJScriptValue::String)
        std::swap(names[0], names[1]);
    for (const char* name : names)
    {
        // A copy: the call may change the property.
        MJScriptValue method = Get(name);
        MJScriptObject* function = method.ForceGetObject();
        if (function == nullptr)
            continue;
        MJScriptSession::CallFunction(function, nullptr, 0, this, nullptr, &out);
        // Relies on the order of MJScriptValue::Type: a result of a type after String is not
        // accepted, and the other method is tried.
        if (out.GetType() <= MJScriptValue::String)
            return;
    }
    MJScriptRuntimeException::Throw(MJScriptRuntimeException::NoDefaultValue);
}

MJScriptStatus MJScriptObject::Construct(MJScriptExecutionContext*, MJScriptValue*, int,
                                         const MJScriptValue&)
{
    return MJScriptStatus::Normal;
}

MJScriptStatus MJScriptObject::Call(MJScriptExecutionContext*, MJScriptValue*, int,
                                    const MJScriptValue&)
{
    return MJScriptStatus::Normal;
}

// The object keeps the enumerator. It is freed when the names run out, by DeleteEnumerator when a
// loop is left early, or with the object.
MJScriptObject::PropertyEnumerator* MJScriptObject::BeginPropertyEnumeration()
{
    BasicPropertyEnumerator* enumerator = new BasicPropertyEnumerator;
    // The first entry is looked up only when the first name is asked for, so changes made before
    // then are taken into account.
    enumerator->m_beforeFirst = m_count > 0;
    enumerator->m_ownDone = m_count == 0;
    m_enumerators.insert(m_enumerators.begin(), enumerator);
    return enumerator;
}

// Compares addresses only and never follows the pointer, so it can be asked about an enumerator
// that is already deleted.
bool MJScriptObject::IsLiveEnumerator(PropertyEnumerator* enumerator) const
{
    return enumerator != nullptr &&
           std::find(m_enumerators.begin(), m_enumerators.end(), enumerator) != m_enumerators.end();
}

void MJScriptObject::DeleteEnumerator(PropertyEnumerator* enumerator)
{
    auto found = std::find(m_enumerators.begin(), m_enumerators.end(), enumerator);
    if (found == m_enumerators.end())
        return;
    BasicPropertyEnumerator* basic = *found;
    // Taken off the list before the prototype is released, as that may destroy objects. The
    // prototype's own enumerator goes before the reference that keeps the prototype alive.
    m_enumerators.erase(found);
    if (basic->m_prototype != nullptr)
    {
        basic->m_prototype->DeleteEnumerator(basic->m_prototypeEnumerator);
        basic->m_prototype->Release();
    }
    delete basic;
}

// Gives the own names first and then the prototype's, which in turn goes on to its own prototype.
// Attributes are not tested here, so names marked DontEnum come too.
const char* MJScriptObject::GetNextPropertyName(PropertyEnumerator*& enumerator)
{
    if (!IsLiveEnumerator(enumerator))
        return nullptr;
    BasicPropertyEnumerator* basic = static_cast<BasicPropertyEnumerator*>(enumerator);
    if (!basic->m_ownDone)
    {
        if (basic->m_beforeFirst)
        {
            basic->m_beforeFirst = false;
            basic->m_next = FirstInOrder(0);
        }
        if (Entry* entry = basic->m_next)
        {
            // Moved on before the name is returned, so the caller may delete the property just
            // named. The returned text belongs to the entry and goes with it.
            basic->m_next = NextInOrder(entry);
            return entry->m_name.c_str();
        }
        basic->m_ownDone = true;
        basic->m_prototype = Prototype();
        if (basic->m_prototype != nullptr)
        {
            // Held so that the prototype outlives the enumeration.
            basic->m_prototype->AddRef();
            basic->m_prototypeEnumerator = basic->m_prototype->BeginPropertyEnumeration();
        }
    }
    if (basic->m_prototype != nullptr && basic->m_prototypeEnumerator != nullptr)
    {
        // The prototype's enumerator is passed by reference and becomes null when the prototype
        // has no more names.
        const char* name = basic->m_prototype->GetNextPropertyName(basic->m_prototypeEnumerator);
        if (name != nullptr)
            return name;
    }
    DeleteEnumerator(basic);
    enumerator = nullptr;
    return nullptr;
}

void MJScriptObject::SetupObject() {}

void MJScriptObject::ResetObject()
{
    // Releasing the values can drop the last outside reference to this object, and the extra count
    // puts off its destruction until the end. An object with a count of zero is not held, since
    // going from 0 to 1 and back would destroy it.
    bool hold = m_refCount != 0;
    if (hold)
        AddRef();
    // The entries are about to go, so an enumeration under way is left with no own names to give.
    for (BasicPropertyEnumerator* enumerator : m_enumerators)
    {
        enumerator->m_next = nullptr;
        enumerator->m_beforeFirst = false;
    }
    // Deleting the values releases the objects they name.
    DeleteAllEntries();
    if (hold)
        Release();
}

void MJScriptObject::DestroyObject()
{
    delete this;
}

// The key is given on first demand; without a table the answer is 0.
unsigned long MJScriptObject::GetKey()
{
    if (m_key == 0)
        AddObjectToTable();
    return m_key;
}

// The type is a category under CategoryMask plus a kind in the remaining bits; the kind matters
// only in the standard category.
MJString MJScriptObject::GetClassName(int classType)
{
    switch (classType & CategoryMask)
    {
    case GlobalCategory:
        return "Global";
    case ActivationCategory:
        return "Activation";
    case StandardCategory:
        switch (classType & ~CategoryMask)
        {
        case ObjectKind:
            return "Object";
        case FunctionKind:
            return "Function";
        case ArrayKind:
            return "Array";
        case StringKind:
            return "String";
        case BooleanKind:
            return "Boolean";
        case NumberKind:
            return "Number";
        case MathKind:
            return "Math";
        case DateKind:
            return "Date";
        case DebugKind:
            return "Debug";
        default:
            return "Unknown Standard";
        }
    case ExtensionCategory:
        return "Extension";
    case BuiltInCategory:
        return "BuiltIn";
    default:
        return "Unknown";
    }
}

// Built-in objects

MJScriptBuiltInObject::MJScriptBuiltInObject(bool addToTable) : MJScriptObject(addToTable) {}

MJScriptBuiltInObject::~MJScriptBuiltInObject()
{
    for (auto& bucket : m_functions)
        bucket.clear();
}

int MJScriptBuiltInObject::Class()
{
    return BuiltInObject;
}

const MJScriptValue& MJScriptBuiltInObject::Value()
{
    return MJScriptObject::Value();
}

// Only the native pointer is stored; no function object exists until Get is asked for the name. If
// a name is added twice, the first one is found.
void MJScriptBuiltInObject::AddBuiltInFunction(const char* name, MJScriptNativeFunction function)
{
    m_functions[HashName(name)].push_back({MJString(name), function});
}

MJScriptNativeFunction MJScriptBuiltInObject::FindBuiltInFunction(const char* name) const
{
    if (name == nullptr)
        name = "";
    for (const FunctionEntry& entry : m_functions[HashName(name)])
        if (std::strcmp(entry.m_name, name) == 0)
            return entry.m_function;
    return nullptr;
}

const MJScriptValue& MJScriptBuiltInObject::Get(const char* name)
{
    // An own property answers first, a method or not: the map of methods is
    // searched only for a name the object does not have yet.
    if (MJScriptValue* own = FindOwnProperty(name))
        return *own;
    MJScriptNativeFunction function = FindBuiltInFunction(name);
    if (function == nullptr)
        return MJScriptObject::Get(name);
    MJScriptValue value(static_cast<MJScriptObject*>(new MJScriptBuiltInFunction(function)));
    value.SetAttributes(MJScriptValue::DontEnum);
    // Put may refuse, for instance when the prototype has a read-only property of this name, and
    // it returns nothing. Hence the second look, which also gives a reference that outlives the
    // local value.
    Put(name, value);
    if (MJScriptValue* own = FindOwnProperty(name))
        return *own;
    return UndefinedValue();
}

void MJScriptBuiltInObject::Put(const char* name, const MJScriptValue& value)
{
    MJScriptObject::Put(name, value);
}

bool MJScriptBuiltInObject::CanPut(const char* name)
{
    return MJScriptObject::CanPut(name);
}

bool MJScriptBuiltInObject::HasProperty(const char* name)
{
    // An own property answers before the map of methods is searched.
    return FindEntry(name) != nullptr || FindBuiltInFunction(name) != nullptr ||
           MJScriptObject::HasProperty(name);
}

// Removes the property only: the native function stays in its map, and the next Get makes a new
// function object from it.
bool MJScriptBuiltInObject::Delete(const char* name)
{
    return MJScriptObject::Delete(name);
}

MJScriptObject::PropertyEnumerator* MJScriptBuiltInObject::BeginPropertyEnumeration()
{
    // Every method becomes a (don't-enumerate) property first.
    for (const auto& bucket : m_functions)
        for (const FunctionEntry& entry : bucket)
            Get(entry.m_name);
    // The base reads the number of entries at once, so the methods have to be in the map before
    // this call.
    return MJScriptObject::BeginPropertyEnumeration();
}

// Works on a copy, so the caller's pointer does not become null at the end. Another call with it
// still gives null, because the enumerator is no longer on the list.
const char* MJScriptBuiltInObject::GetNextPropertyName(PropertyEnumerator* enumerator)
{
    PropertyEnumerator* copy = enumerator;
    return MJScriptObject::GetNextPropertyName(copy);
}

void MJScriptBuiltInObject::SetupObject()
{
    MJScriptObject::SetupObject();
}

void MJScriptBuiltInObject::ResetObject()
{
    MJScriptObject::ResetObject();
}

void MJScriptBuiltInObject::DestroyObject()
{
    MJScriptObject::DestroyObject();
}

MJScriptBuiltInFunction::MJScriptBuiltInFunction(MJScriptNativeFunction function)
    : MJScriptObject(true), m_function(function)
{
}

int MJScriptBuiltInFunction::Class()
{
    return BuiltInFunction;
}

void MJScriptBuiltInFunction::DefaultValue(MJScriptValue& out, MJScriptValue::Type)
{
    out.SetString("[Function built-in]");
}

MJScriptStatus MJScriptBuiltInFunction::Call(MJScriptExecutionContext* context,
                                             MJScriptValue* arguments, int count,
                                             const MJScriptValue& thisValue)
{
    return m_function(context, arguments, count, thisValue);
}

// The object table

MJScriptObjectTable::MJScriptObjectTable() = default;

MJScriptObjectTable::~MJScriptObjectTable()
{
    DoRemoveAll();
}

// The object must not be in the table yet. The counter is not moved back when an object leaves, so
// a new object does not take over an old key.
unsigned long MJScriptObjectTable::Add(MJScriptObject* object)
{
    unsigned long key = m_nextKey++;
    object->SetKeyField(key);
    m_buckets[HashKey(key)].push_back({key, object});
    ++m_count;
    return key;
}

// Also sets the object's key back to zero, which is how the object knows it is out of the table.
// An unknown key changes nothing.
void MJScriptObjectTable::Remove(unsigned long key)
{
    auto& bucket = m_buckets[HashKey(key)];
    for (auto it = bucket.begin(); it != bucket.end(); ++it)
    {
        if (it->m_key == key)
        {
            it->m_object->SetKeyField(0);
            bucket.erase(it);
            Recent& recent = m_recent[key % ms_recentCount];
            // Keys equal modulo ms_recentCount share a slot, so it is cleared only when it holds
            // this key.
            if (recent.m_key == key)
                recent = Recent();
            --m_count;
            m_removed = true;
            return;
        }
    }
}

MJScriptObject* MJScriptObjectTable::FindInBuckets(unsigned long key) const
{
    if (key == 0)
        return nullptr;
    for (const Entry& entry : m_buckets[HashKey(key)])
    {
        if (entry.m_key == key)
        {
            m_recent[key % ms_recentCount] = {key, entry.m_object};
            return entry.m_object;
        }
    }
    return nullptr;
}

// Resetting an object may release others, which then leave the buckets while they are being
// walked. After any removal the walk starts again from the first bucket, so some objects are reset
// more than once.
void MJScriptObjectTable::ResetTable()
{
    bool again = true;
    while (again)
    {
        again = false;
        for (int bucket = 0; bucket < ms_bucketCount && !again; ++bucket)
        {
            for (std::size_t i = 0; i < m_buckets[bucket].size(); ++i)
            {
                m_removed = false;
                m_buckets[bucket][i].m_object->ResetObject();
                if (m_removed)
                {
                    again = true;
                    break;
                }
            }
        }
    }
}

// Drops the entries without deleting the objects or clearing their key fields. When such an object
// later removes its key, none is found and nothing happens.
void MJScriptObjectTable::DoRemoveAll()
{
    for (auto& bucket : m_buckets)
        bucket.clear();
    m_count = 0;
    for (Recent& recent : m_recent)
        recent = Recent();
}

// Null while there is no environment; the static functions below then do nothing or answer zero or
// null.
MJScriptObjectTable* MJScriptObjectTable::GetTable()
{
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    return environment != nullptr ? environment->GetObjectTable() : nullptr;
}

unsigned long MJScriptObjectTable::AddObject(MJScriptObject* object)
{
    MJScriptObjectTable* table = GetTable();
    return table != nullptr ? table->Add(object) : 0;
}

void MJScriptObjectTable::RemoveObject(unsigned long key)
{
    if (MJScriptObjectTable* table = GetTable())
        table->Remove(key);
}

MJScriptObject* MJScriptObjectTable::FindObject(unsigned long key)
{
    MJScriptObjectTable* table = GetTable();
    return table != nullptr ? table->Find(key) : nullptr;
}

void MJScriptObjectTable::AddObjectRef(unsigned long key)
{
    // Zero stands for no object and is passed over.
    if (key == 0)
        return;
    if (MJScriptObjectTable* table = GetTable())
        table->AddRef(key);
}

void MJScriptObjectTable::ReleaseObjectRef(unsigned long key)
{
    if (key == 0)
        return;
    if (MJScriptObjectTable* table = GetTable())
        table->ReleaseRef(key);
}

void MJScriptObjectTable::RemoveAll()
{
    if (MJScriptObjectTable* table = GetTable())
        table->DoRemoveAll();
}
