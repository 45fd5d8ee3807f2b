function f(a, b) { return a + b * -c[d].e(f, g) }
g = function () { with (o) { delete p } }
