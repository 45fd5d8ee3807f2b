#include "lib.as"
// a comment
#include "missing.as" // trailing
var x = included();#
#define NOTHING
function f(a, b) { return a + b; }
/* long
#include "inside comment" */
trace(f(1, 2));
