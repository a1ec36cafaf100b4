-- A script that reaches two libraries the game does not open; math.floor in
-- this comment and the fields below are not calls of them.
local point = {pos = {x = 1}, string = 2}
local a = point.pos.x + point.string
local b = math.floor(a / 2)
return string.rep("x", b)
