#pragma once
// The Math object: constants and numeric functions. Each function reads the
// arguments it needs as numbers; a missing one makes the result NaN.

#include "script/MJScriptObject.h"

class MJScriptStandardMathObject : public MJScriptBuiltInObject
{
public:
    MJScriptStandardMathObject();

    int Class() override;
    void SetupObject() override;
    // The environment owns it.
    void DestroyObject() override;

    // Starts the random sequence again from its unseeded beginning.
    static void RestartRandomSequence();

protected:
#define MJSCRIPT_MATH_FUNCTION(name)                                                               \
    static MJScriptStatus name(MJScriptExecutionContext* context, MJScriptValue* arguments,        \
                               int count, const MJScriptValue& thisValue)
    MJSCRIPT_MATH_FUNCTION(Abs);
    MJSCRIPT_MATH_FUNCTION(ACos);
    MJSCRIPT_MATH_FUNCTION(ASin);
    MJSCRIPT_MATH_FUNCTION(ATan);
    MJSCRIPT_MATH_FUNCTION(ATan2);
    MJSCRIPT_MATH_FUNCTION(Ceil);
    MJSCRIPT_MATH_FUNCTION(Cos);
    MJSCRIPT_MATH_FUNCTION(Exp);
    MJSCRIPT_MATH_FUNCTION(Floor);
    MJSCRIPT_MATH_FUNCTION(Log);
    MJSCRIPT_MATH_FUNCTION(Max);
    MJSCRIPT_MATH_FUNCTION(Min);
    MJSCRIPT_MATH_FUNCTION(Pow);
    MJSCRIPT_MATH_FUNCTION(Random);
    MJSCRIPT_MATH_FUNCTION(Round);
    MJSCRIPT_MATH_FUNCTION(Sin);
    MJSCRIPT_MATH_FUNCTION(Sqrt);
    MJSCRIPT_MATH_FUNCTION(Tan);
#undef MJSCRIPT_MATH_FUNCTION
};
