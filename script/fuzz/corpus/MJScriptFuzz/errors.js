x = (a b);
goto y;
/* open