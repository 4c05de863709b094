#include "Scripts/Raid/Boss.h"

#include "Scripts/UI/HpBar.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"

void Boss::Start() {
  Enemy::Start();
  engine::Audio::PlayOneShot("boss_roar");
  engine::Audio::SetMusicLayer("music_boss_layer", 2.0f);
  if (_hpBar) _hpBar->startHp = static_cast<float>(_hp);
}

void Boss::TakeDamage(int damage) {
  if (_isDead) return;
  if (_hpBar) _hpBar->TakeDamage(static_cast<float>(damage));
  Enemy::TakeDamage(damage);
}

void Boss::Bind(engine::Binder<Boss>& b) {
  b.Base<Enemy>();
  b.Field("_hpBar", &Boss::_hpBar);
}
