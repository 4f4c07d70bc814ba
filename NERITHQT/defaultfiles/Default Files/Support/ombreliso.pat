;; Metric hatch patterns of ombrel (millimetres).
;; *NAME, description then lines: angle, x-origin, y-origin, delta-x, delta-y [, dash ...]

*SOLID, Solid fill
*ANSI31, Lines at 45 degrees: iron, brick, stone masonry
45, 0, 0, 0, 3.125
*LINES45, Lines at 45 degrees, for general sections
45, 0, 0, 0, 3.125
*LINES45D, Pairs of lines at 45 degrees, for steel
45, 0, 0, 0, 6.25
45, 0, 1.5625, 0, 6.25
*CROSS, Square grid
0, 0, 0, 0, 6.25
90, 0, 0, 0, 6.25
*DIAGCROSS, Diagonal grid
45, 0, 0, 0, 6.25
135, 0, 0, 0, 6.25
*BRICKS, Courses of bricks
0, 0, 0, 0, 6.25
90, 0, 0, 6.25, 6.25, 6.25, -6.25
*DASHES, Staggered dashes
0, 0, 0, 3.125, 3.125, 3.125, -3.125
*DOTS, Staggered dots
0, 0, 0, 1.5625, 3.125, 0, -3.125
*EARTH, Earth: crossed groups of lines
0, 0, 0, 6.25, 6.25, 6.25, -6.25
0, 0, 2.34375, 6.25, 6.25, 6.25, -6.25
90, 0.78125, 5.46875, 6.25, 6.25, 6.25, -6.25
90, 3.125, 5.46875, 6.25, 6.25, 6.25, -6.25
