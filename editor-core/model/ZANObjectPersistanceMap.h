#pragma once
// How stored items refer to object definitions: by their index in the
// project. Writing numbers every definition of the project at once; reading
// turns a stored index back into the definition now at that index.

#include "MJUTIL/MJAutoInterface2.h"

#include <unordered_map>

class ZANFile;
class ZANObject;

class ZANObjectPersistanceMap
{
public:
    // Writing: numbers the file's definitions in project order. Reading: the
    // map stays empty. The file may be null (nothing to number, nothing to
    // find).
    ZANObjectPersistanceMap(ZANFile* file, bool writing);
    ZANObjectPersistanceMap(const ZANObjectPersistanceMap&) = default;
    ZANObjectPersistanceMap& operator=(const ZANObjectPersistanceMap&) = default;
    ~ZANObjectPersistanceMap();

    // -1 for null; the definition's index when writing. A definition that is
    // not one of the file's answers 0 (and is remembered with 0).
    int GetObjectIndex(const ZANObject* object);
    // -1 empties the result; an index of one of the file's definitions gives
    // that definition; any other index throws
    // ZANStructuredFile::ReadFailedException.
    void GetObjectFromIndex(int index, MJAutoInterface2<ZANObject>& object) const;

private:
    ZANFile* m_file;
    bool m_writing;
    std::unordered_map<const ZANObject*, int> m_indexes;
};
