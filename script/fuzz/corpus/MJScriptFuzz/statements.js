if (a) { b } else c()
for (var i = 0; i < 3; i++) { s += i }
