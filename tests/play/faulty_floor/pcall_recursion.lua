local function f() pcall(f) pcall(f) end function enter_floor() f() end
