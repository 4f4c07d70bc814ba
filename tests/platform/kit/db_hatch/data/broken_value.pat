*BROKEN, A value that is no number
0, 0,0, 0,1
45, 0,0, x,1
