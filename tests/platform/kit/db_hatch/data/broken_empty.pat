*EMPTY, no lines
*BROKEN
0, 0,0, 0,1
