#pragma once
// Numbers the name of a new item so that it does not clash with the names
// already in the project: the base of the given name, a blank and a number.
// The number the name already carries stays when no candidate uses it;
// otherwise the smallest number from 1 up that none uses is taken.
//
// A candidate uses a number when it is the base followed by text that reads
// wholly as a decimal integer (blanks and one sign may lead): for the base
// "Circle" both "Circle 3" and "Circle3" use 3, "Circle" and "Circle 3a" none.
// Names are compared byte for byte.

#include "MJUTIL/MJString.h"

#include <set>

class ZANNameNumbering
{
public:
    // Splits the name into its base and number.
    explicit ZANNameNumbering(const MJString& name);

    // Splits a name into the base and its trailing number: "Scene 12" gives
    // "Scene" and 12, "Circle 1 2" gives "Circle 1" and 2. A name with no
    // blank before its trailing digits, with no trailing digits, that is a
    // blank and digits only, or of one character gives itself and -1. A
    // number too large for an int gives the largest int.
    static MJString ExtractBaseName(const MJString& name, int& number);

    // Takes note of the number the candidate uses, if any.
    void AddCandidate(const MJString& candidate);
    MJString GetNewName() const;

    const MJString& GetBaseName() const { return m_base; }
    int GetNumber() const { return m_number; }

private:
    MJString m_base;
    int m_number = -1;
    std::set<int> m_used;
};
