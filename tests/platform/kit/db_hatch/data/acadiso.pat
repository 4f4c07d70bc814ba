; Patterns of the hatch tests (metric units).
*STRIPES, Parallel lines
45, 0,0, 0,3.175
