-- The mecha rabbit's burst: a white flash, then an orange ball that swells
-- and fades over about a second and a quarter.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local flash = anim_rect(0, 0, 1280, 720, 255, 250, 235, 120)
  anim_show(flash, 0.03, 0.35, 0.12)
  local core = anim_rect(600, 320, 80, 80, 255, 240, 200, 235)
  anim_show(core, 0.05, 0.70, 0.15)
  local ball = anim_rect(540, 260, 200, 200, 255, 140, 40, 190)
  anim_show(ball, 0.20, 1.10, 0.25)
  local smoke = anim_rect(500, 220, 280, 280, 90, 80, 80, 120)
  anim_show(smoke, 0.60, 1.25, 0.30)
end
