#include "play/hook.h"

void o_hook::on_create() {}
void o_hook::on_update() {}
void o_hook::on_timer(int) {}
void o_hook::on_destroy() {}
void o_hook::on_draw(eng::Draw&) {}
eng::Vec2 o_hook::anchor_point() const { return {x, y}; }
void o_hook::strike() {}
void o_hook::weld_to(eng::Instance&) {}
void o_hook::register_rope() {}

int lines_number() { return 0; }
int rope_limit() { return 4; }
void lines_update() {}
std::vector<eng::Id> lines_check_for_cut(double, double, double, double) { return {}; }
double lines_intersect(double, double, double, double, double, double, double, double, bool) { return 0; }
std::string lines_to_text() { return "[]"; }
void lines_from_text(const std::string&) {}
void hooks_destroy_all(bool) {}
bool hook_in_flight() { return false; }
