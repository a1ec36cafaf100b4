-- The doll volley toward the east: a stream of little dolls.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  for n = 0, 4 do
    local doll = anim_rect(620, 340, 40, 40, 230, 70, 90, 220)
    AnimSys.image_slide(doll, 0.14 * n, 0.14 * n + 0.6, 700, 0)
    anim_show(doll, 0.14 * n, 0.14 * n + 0.6, 0.05)
  end
end
