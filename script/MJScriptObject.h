#pragma once
// Script objects. Values never point at objects: they hold a key that the
// object table of the current script environment maps back to the object, and
// the table forwards reference counting by key. Each object keeps its
// properties in a small hash map whose order (the hash of the name, then age)
// is the order a for-in statement lists them in.

#include "MJUTIL/MJString.h"
#include "script/MJScriptValue.h"

#include <cstdint>
#include <string>
#include <vector>

class MJScriptExecutionContext;

// What running a statement, evaluating an expression or calling a built-in
// answers.
enum class MJScriptStatus
{
    Normal = 0,
    Break = 1,
    Continue = 2,
    // The value is in the result value of the context that ran it.
    Return = 3,
    // Given only by MJScriptExecutionContext::Run.
    Error = 4,
    // Stopped part-way; the next run resumes where it stopped.
    Waiting = 5,
};

// A native function: it writes its result into the context's result value and
// answers Return when it gives one, Normal when it gives none, Waiting when it
// suspends the script.
using MJScriptNativeFunction = MJScriptStatus (*)(MJScriptExecutionContext* context,
                                                  MJScriptValue* arguments, int count,
                                                  const MJScriptValue& thisValue);

class MJScriptObject
{
public:
    // The low four bits are the category; standard objects keep their kind in
    // the bits above.
    enum ClassType
    {
        CategoryMask = 0xF,
        GlobalCategory = 1,
        ActivationCategory = 2,
        StandardCategory = 3,
        ExtensionCategory = 4,
        BuiltInCategory = 5,

        ObjectKind = 0x10,
        FunctionKind = 0x20,
        ArrayKind = 0x30,
        StringKind = 0x40,
        BooleanKind = 0x50,
        NumberKind = 0x60,
        MathKind = 0x70,
        DateKind = 0x80,
        DebugKind = 0x800,

        PlainObject = 0x10,
        BuiltInObject = 5,
        BuiltInFunction = 0x805,
        GlobalObject = 1,
        ActivationObject = 2,
        StandardObject = 0x13,
        StandardFunction = 0x23,
        StandardString = 0x43,
        StandardBoolean = 0x53,
        StandardNumber = 0x63,
        StandardArray = 0x33,
        StandardDate = 0x83,
        DebugObject = 0x804,
    };

    // Keeps an object alive for a scope: while a conversion writes over the
    // value that held it, or while an operator works on it.
    class Hold
    {
    public:
        explicit Hold(MJScriptObject* object) : m_object(object) { m_object->AddRef(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { m_object->Release(); }

    private:
        MJScriptObject* m_object;
    };

    class PropertyEnumerator
    {
    public:
        virtual ~PropertyEnumerator();
    };

    // Adds the object to the table at once when asked; otherwise GetKey adds it
    // on first use.
    explicit MJScriptObject(bool addToTable = false);
    MJScriptObject(const MJScriptObject&) = delete;
    MJScriptObject& operator=(const MJScriptObject&) = delete;
    virtual ~MJScriptObject();

    virtual void AddRef();
    // Destroys the object (DestroyObject) when the count falls to 0.
    virtual void Release();
    virtual void AddObjectToTable();
    // The next object of the prototype chain, or none.
    virtual MJScriptObject* Prototype();
    virtual int Class();
    // The primitive value of a wrapper object; undefined for others.
    virtual const MJScriptValue& Value();
    virtual const MJScriptValue& Get(const char* name);
    virtual void Put(const char* name, const MJScriptValue& value);
    virtual bool CanPut(const char* name);
    virtual bool HasProperty(const char* name);
    virtual bool Delete(const char* name);
    // The primitive form of the object by its "valueOf" and "toString" methods.
    virtual void DefaultValue(MJScriptValue& out, MJScriptValue::Type hint);
    virtual MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                     int count, const MJScriptValue& thisValue);
    virtual MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                int count, const MJScriptValue& thisValue);
    // Put without the read-only test, Delete without the don't-delete test.
    virtual void ForcePut(const char* name, const MJScriptValue& value);
    virtual void ForceDelete(const char* name);
    // Own names in map order, then the prototype's. The enumerator is the
    // object's; it is deleted (and the pointer set to none) when the names run
    // out, or with the object.
    virtual PropertyEnumerator* BeginPropertyEnumeration();
    virtual const char* GetNextPropertyName(PropertyEnumerator*& enumerator);
    // Ends an enumeration before its names run out (a for-in left by break).
    void EndPropertyEnumeration(PropertyEnumerator* enumerator) { DeleteEnumerator(enumerator); }
    virtual void SetupObject();
    // Deletes every property, which breaks cycles through this object.
    virtual void ResetObject();
    virtual void DestroyObject();
    // HasProperty and then Get in one step: the property's value, or none
    // when the object has no such property. The interpreter reads variables
    // through it; a class whose HasProperty and Get are known can answer
    // with one lookup.
    virtual const MJScriptValue* LookUpProperty(const char* name);

    // The key in the object table; adds the object to the table first when it
    // has none.
    unsigned long GetKey();
    // The key as it is (0 while the object is not in the table).
    unsigned long GetKeyField() const { return m_key; }
    int GetReferenceCount() const { return m_refCount; }
    int GetPropertyCount() const { return m_count; }
    // The object's own property value, or none.
    MJScriptValue* FindOwnProperty(const char* name)
    {
        Entry* entry = FindEntry(name);
        return entry != nullptr ? &entry->m_value : nullptr;
    }

    static MJString GetClassName(int classType);
    // The bucket (of 11) a property name falls in.
    static unsigned HashName(const char* name, unsigned* fullHash = nullptr);

protected:
    friend class MJScriptObjectTable;

    struct Entry
    {
        // Short names stay inside the entry.
        std::string m_name;
        MJScriptValue m_value;
        unsigned m_hash = 0;
        int m_bucket = 0;
        Entry* m_prev = nullptr;
        Entry* m_next = nullptr;
    };

    class BasicPropertyEnumerator : public PropertyEnumerator
    {
    public:
        // Next own entry; m_beforeFirst until the first name is asked for.
        Entry* m_next = nullptr;
        bool m_beforeFirst = false;
        MJScriptObject* m_prototype = nullptr;
        PropertyEnumerator* m_prototypeEnumerator = nullptr;
        bool m_ownDone = false;
    };

    Entry* FindEntry(const char* name) const;
    // Makes an object that nothing counts any more like a new one, for a class
    // that keeps its objects: no properties, no enumerations and no key (its
    // next use takes a new one). False when it cannot be.
    bool ClearForReuse();
    // The first half of ClearForReuse, for a class that keeps its entries
    // (emptied) for the next use: no count, no enumeration, and the key
    // given back. False when it cannot be.
    bool ReleaseKeyForReuse();
    // Grows whenever a property is added or removed, so that a class can
    // tell that the entries it knows are still all there are.
    unsigned GetShapeChanges() const { return m_shapeChanges; }
    void AddEntry(const char* name, const MJScriptValue& value);
    void RemoveEntry(Entry* entry);
    // Keeps the emptied entries for reuse when asked.
    void DeleteAllEntries(bool keep = false);
    // The entry after this one in map order, or none.
    Entry* NextInOrder(const Entry* entry) const;
    Entry* FirstInOrder(int fromBucket) const;
    bool IsLiveEnumerator(PropertyEnumerator* enumerator) const;
    void DeleteEnumerator(PropertyEnumerator* enumerator);
    void SetKeyField(unsigned long key) { m_key = key; }

    static const MJScriptValue& UndefinedValue();

private:
    static constexpr int ms_bucketCount = 11;

    // The last entries found, by the address of the name asked for: scripts
    // ask for the same few names (the syntax tree's) over and over. A hit is
    // checked against the entry's name, so a reused address does no harm.
    struct FoundEntry
    {
        const char* m_name = nullptr;
        Entry* m_entry = nullptr;
    };
    static constexpr int ms_foundCount = 8;
    static unsigned FoundSlot(const char* name)
    {
        auto address = reinterpret_cast<uintptr_t>(name);
        return static_cast<unsigned>((address >> 4) ^ (address >> 8)) % ms_foundCount;
    }
    void ForgetFound(const Entry* entry);

    int m_refCount = 0;
    unsigned m_shapeChanges = 0;
    unsigned long m_key = 0;
    mutable FoundEntry m_found[ms_foundCount];
    Entry* m_heads[ms_bucketCount] = {};
    Entry* m_tails[ms_bucketCount] = {};
    int m_count = 0;
    std::vector<BasicPropertyEnumerator*> m_enumerators;
    // Entries emptied by ClearForReuse, for the next AddEntry.
    Entry* m_spareEntries = nullptr;
};

// An object whose methods are native functions, made into function objects
// when a script first reads them.
class MJScriptBuiltInObject : public MJScriptObject
{
public:
    explicit MJScriptBuiltInObject(bool addToTable = false);
    ~MJScriptBuiltInObject() override;

    int Class() override;
    const MJScriptValue& Value() override;
    const MJScriptValue& Get(const char* name) override;
    void Put(const char* name, const MJScriptValue& value) override;
    bool CanPut(const char* name) override;
    bool HasProperty(const char* name) override;
    bool Delete(const char* name) override;
    PropertyEnumerator* BeginPropertyEnumeration() override;
    using MJScriptObject::GetNextPropertyName;
    void SetupObject() override;
    void ResetObject() override;
    void DestroyObject() override;
    // Leaves the caller's pointer as it is when the names run out.
    virtual const char* GetNextPropertyName(PropertyEnumerator* enumerator);

protected:
    void AddBuiltInFunction(const char* name, MJScriptNativeFunction function);
    MJScriptNativeFunction FindBuiltInFunction(const char* name) const;

private:
    struct FunctionEntry
    {
        MJString m_name;
        MJScriptNativeFunction m_function;
    };
    // Eleven buckets by the property hash, oldest first in each.
    std::vector<FunctionEntry> m_functions[11];
};

// The function object of one native function.
class MJScriptBuiltInFunction : public MJScriptObject
{
public:
    explicit MJScriptBuiltInFunction(MJScriptNativeFunction function);

    int Class() override;
    void DefaultValue(MJScriptValue& out, MJScriptValue::Type hint) override;
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;

    MJScriptNativeFunction GetFunction() const { return m_function; }

private:
    MJScriptNativeFunction m_function;
};

// Maps keys to objects. Keys start at 1 and are never handed out twice while
// the table lives.
class MJScriptObjectTable
{
public:
    MJScriptObjectTable();
    MJScriptObjectTable(const MJScriptObjectTable&) = delete;
    MJScriptObjectTable& operator=(const MJScriptObjectTable&) = delete;
    ~MJScriptObjectTable();

    unsigned long Add(MJScriptObject* object);
    void Remove(unsigned long key);
    MJScriptObject* Find(unsigned long key) const
    {
        if (key == 0)
            return nullptr;
        const Recent& recent = m_recent[key % ms_recentCount];
        if (recent.m_key == key)
            return recent.m_object;
        return FindInBuckets(key);
    }
    // Nothing for key 0 or a key that names no object.
    void AddRef(unsigned long key)
    {
        if (MJScriptObject* object = Find(key))
            object->AddRef();
    }
    void ReleaseRef(unsigned long key)
    {
        if (MJScriptObject* object = Find(key))
            object->Release();
    }
    // Clears every object's properties, which breaks the cycles between them;
    // starts again whenever an object was destroyed meanwhile.
    void ResetTable();
    int GetCount() const { return m_count; }
    unsigned long GetNextKey() const { return m_nextKey; }

    // The bucket (of 51) of a key: h = 2h + byte over its bytes, lowest first.
    static unsigned HashKey(unsigned long key)
    {
        uint32_t k = static_cast<uint32_t>(key);
        uint32_t h = 8 * (k & 0xFF) + 4 * ((k >> 8) & 0xFF) + 2 * ((k >> 16) & 0xFF) + (k >> 24);
        return h % ms_bucketCount;
    }

    // The table of the current script environment, or none.
    static MJScriptObjectTable* GetTable();
    static unsigned long AddObject(MJScriptObject* object);
    static void RemoveObject(unsigned long key);
    static MJScriptObject* FindObject(unsigned long key);
    static void AddObjectRef(unsigned long key);
    static void ReleaseObjectRef(unsigned long key);
    static void RemoveAll();

protected:
    // Empties the table without touching the objects.
    void DoRemoveAll();

private:
    MJScriptObject* FindInBuckets(unsigned long key) const;

    static constexpr int ms_bucketCount = 51;
    struct Entry
    {
        unsigned long m_key;
        MJScriptObject* m_object;
    };

    std::vector<Entry> m_buckets[ms_bucketCount];
    int m_count = 0;
    unsigned long m_nextKey = 1;
    bool m_removed = false;
    // The last keys found, one per slot by the key's low bits: values of a
    // few objects (the scopes of a call, the object a loop works on, the
    // function it calls) are copied over and over, and keys made close
    // together fall in different slots.
    struct Recent
    {
        unsigned long m_key = 0;
        MJScriptObject* m_object = nullptr;
    };
    static constexpr unsigned ms_recentCount = 16;
    mutable Recent m_recent[ms_recentCount];
};
