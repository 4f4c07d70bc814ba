; too few values
*BROKEN
0, 0,0, 1
