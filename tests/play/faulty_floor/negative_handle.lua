function enter_floor() GameObj.get_points(-5) end
