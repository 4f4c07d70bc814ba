;; Imperial hatch patterns of ombrel (inches).
;; *NAME, description then lines: angle, x-origin, y-origin, delta-x, delta-y [, dash ...]

*SOLID, Solid fill
*ANSI31, Lines at 45 degrees: iron, brick, stone masonry
45, 0, 0, 0, 0.125
*LINES45, Lines at 45 degrees, for general sections
45, 0, 0, 0, 0.125
*LINES45D, Pairs of lines at 45 degrees, for steel
45, 0, 0, 0, 0.25
45, 0, 0.0625, 0, 0.25
*CROSS, Square grid
0, 0, 0, 0, 0.25
90, 0, 0, 0, 0.25
*DIAGCROSS, Diagonal grid
45, 0, 0, 0, 0.25
135, 0, 0, 0, 0.25
*BRICKS, Courses of bricks
0, 0, 0, 0, 0.25
90, 0, 0, 0.25, 0.25, 0.25, -0.25
*DASHES, Staggered dashes
0, 0, 0, 0.125, 0.125, 0.125, -0.125
*DOTS, Staggered dots
0, 0, 0, 0.0625, 0.125, 0, -0.125
*EARTH, Earth: crossed groups of lines
0, 0, 0, 0.25, 0.25, 0.25, -0.25
0, 0, 0.09375, 0.25, 0.25, 0.25, -0.25
90, 0.03125, 0.21875, 0.25, 0.25, 0.25, -0.25
90, 0.125, 0.21875, 0.25, 0.25, 0.25, -0.25
