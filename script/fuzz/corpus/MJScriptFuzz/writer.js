x = c ? (a, b) : d;
x = c ? a : (b, d);
x = new (f())();
x = new (f().g)(1);
x = 1e999;
x = 0.1234567 + 123456789;
s = 'caf\u00e9 \xe9' + "déjà";
{ a; { b; c; } d; }
for ((a, b).c in o) x;
(a + b).c = function () { return 1 };
