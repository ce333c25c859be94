#pragma once

#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Scene;

// Objects named by a path of names separated by "/": the last name is the
// object's own, each one before it names an object further up its hierarchy, in
// order, though not necessarily its direct parent. So "newRecord" is every object
// of that name, and "levelUpUI/newRecord" the one that lies under levelUpUI.
namespace ObjectPath {

// Whether the path is usable: one or more names, none empty.
bool valid(std::string_view path);

bool matches(const GameObject& object, std::string_view path);

// Every object of the scene the path names, destroyed ones left out, inactive ones
// included, in hierarchy order (each root, then what is under it).
std::vector<GameObject*> findAll(const Scene& scene, std::string_view path);

// The object's full path from its root: "Canvas/levelUpUI/panel/newRecord".
std::string of(const GameObject& object);

}  // namespace ObjectPath
