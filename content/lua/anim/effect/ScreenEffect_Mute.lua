-- The player is muted: dim bands along the top and the bottom of the screen
-- and a struck-through speaker in the top-right corner pulse until the
-- condition ends and the game stops the set.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local bands = {anim_rect(0, 0, 1280, 20, 30, 30, 60, 150), anim_rect(0, 700, 1280, 20, 30, 30, 60, 150)}
  local badge = AnimSys.regist_image(TexEffects, eEffectTex.EffectTex_700, 0, 0, 128, 128, LoadWhenDrawn)
  AnimSys.image_center(badge, 64, 64)
  AnimSys.image_position(badge, 1200, 80)
  AnimSys.image_scale(badge, 0.75, 0.75)
  table.insert(bands, badge)
  for _, img in ipairs(bands) do
    AnimSys.image_animloop(img, 8, 6, -0.4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
