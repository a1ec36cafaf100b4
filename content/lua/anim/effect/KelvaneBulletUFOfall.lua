-- Kelvane's rain of dishes: the view dims, a great dish sinks into sight with
-- its glow, and dishes of four colours fall in streaks across the view while
-- the ground shakes (the skill shakes the camera and this set together).
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 20, 24, 60, 120)
  anim_show(tint, 0, 4.3, 0.4)

  local glow = AnimSys.regist_image(TexEffects, eEffectTex.EffectTex_492, 0, 0, 256, 256, LoadWhenDrawn)
  AnimSys.image_center(glow, 128, 128)
  AnimSys.image_position(glow, 640, 40)
  AnimSys.image_scale(glow, 4.0, 1.6)
  AnimSys.image_slide(glow, 0, 1.2, 0, 80)
  anim_show(glow, 0.2, 4.3, 0.5)

  local great = AnimSys.regist_image(TexEffects, eEffectTex.EffectTex_493, 0, 0, 512, 256, LoadWhenDrawn)
  AnimSys.image_center(great, 256, 128)
  AnimSys.image_position(great, 640, -120)
  AnimSys.image_scale(great, 1.6, 1.6)
  AnimSys.image_slide(great, 0, 1.2, 0, 200)
  anim_show(great, 0, 4.3, 0.4)

  -- Each falling dish: its colour's picture, its column, its start.
  local dishes = {
    {eEffectTex.EffectTex_485, 180, 1.0}, {eEffectTex.EffectTex_483, 420, 1.3}, {eEffectTex.EffectTex_482, 700, 1.1},
    {eEffectTex.EffectTex_484, 960, 1.5}, {eEffectTex.EffectTex_485, 1140, 1.9}, {eEffectTex.EffectTex_482, 300, 2.1},
    {eEffectTex.EffectTex_484, 560, 2.4}, {eEffectTex.EffectTex_483, 860, 2.6}, {eEffectTex.EffectTex_485, 640, 2.9},
    {eEffectTex.EffectTex_484, 240, 3.1}, {eEffectTex.EffectTex_483, 1040, 3.3}, {eEffectTex.EffectTex_482, 480, 3.5},
  }
  for _, d in ipairs(dishes) do
    local x, start = d[2], d[3]
    local trail = AnimSys.regist_image(TexEffects, eEffectTex.EffectTex_391, 0, 0, 64, 256, LoadWhenDrawn)
    AnimSys.image_center(trail, 32, 256)
    AnimSys.image_position(trail, x, 60)
    AnimSys.image_slide(trail, start, start + 0.6, 0, 660)
    anim_show(trail, start, start + 0.6, 0.1)
    local dish = AnimSys.regist_image(TexEffects, d[1], 0, 0, 128, 64, LoadWhenDrawn)
    AnimSys.image_center(dish, 64, 32)
    AnimSys.image_position(dish, x, 60)
    AnimSys.image_slide(dish, start, start + 0.6, 0, 660)
    anim_show(dish, start, start + 0.6, 0.1)
  end
end
