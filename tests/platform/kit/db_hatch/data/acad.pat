; Patterns of the hatch tests (English units).
*STRIPES, Parallel lines
45, 0,0, 0,.125

*DASHGRID, Dashed square grid
0, 0,0, 0,.5, .25,-.25
90, .25,0, 0,.5, .25,-.25
