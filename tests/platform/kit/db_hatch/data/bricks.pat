*BRICKS, Running bond  ; a comment after the description
0, 0,0, 0,6
90, 0,0, 6,6, 6,-6
