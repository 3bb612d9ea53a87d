/*
 * Makes live objects from a scene or prefab blueprint in two passes. Make creates the whole tree
 * of objects and components and notes each beside its blueprint; SetFields then fills in the
 * fields and switches off inactive objects. Fields wait until everything exists because a
 * reference may name an object that comes later in the file. Both passes run inside one world
 * batch.
 */
#include "platform/scene_file/scene_builder.h"

#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene_file/json_value.h"
#include "platform/scene_file/object_paths.h"
#include "platform/scene_file/scene_reader.h"

namespace {
// Lets ResolveObjectPath walk live transforms; names come from the game object, the tree from the
// transform.
struct ObjectAccess {
  const std::string& name(const Transform* t) const { return t->gameObject()->name(); }
  const Transform* parent(const Transform* t) const { return t->parent(); }
  size_t childCount(const Transform* t) const { return t->children().size(); }
  const Transform* child(const Transform* t, size_t i) const { return t->children()[i]; }
};

// Ties a live object to its blueprint for the second pass. It only points at the blueprint, which
// must outlive the build.
struct Made {
  const ObjectBlueprint* blueprint;
  GameObject* object;
  std::vector<Component*> components;  // in the order of blueprint->components
};

// Records an object before going into its children, so the first entry a call adds is the root of
// what it made. Both builders count on this.
void Make(World& world, const ObjectBlueprint& blueprint, Transform* parent, std::vector<Made>& made) {
  GameObject* o = world.CreateObject(blueprint.name, parent, blueprint.transformType);
  o->SetTag(blueprint.tag);
  Made m{&blueprint, o, {}};
  for (const ComponentBlueprint& c : blueprint.components) m.components.push_back(o->AddComponent(*c.type));
  made.push_back(std::move(m));
  for (const auto& child : blueprint.children) Make(world, *child, o->transform(), made);
}

void SetFields(World& world, const std::vector<Transform*>& sceneRoots, std::vector<Made>& made) {
  std::vector<const Transform*> roots(sceneRoots.begin(), sceneRoots.end());
  for (Made& m : made) {
    // Made anew for each object, since "./" and "../" paths start from that object's transform.
    // The type a reference must carry is not looked at here.
    ReferenceResolver resolve = [&](const std::string& path, const TypeInfo*, GameObject*& out, std::string& error) {
      // Persistent paths are looked up in the world, because those objects are not among the roots
      // being built.
      const Transform* t = IsPersistentPath(path) ? (world.FindByPath(path) ? world.FindByPath(path)->transform() : nullptr)
                                                  : ResolveObjectPath(std::string_view(path), static_cast<const Transform*>(m.object->transform()), roots, ObjectAccess{});
      out = t ? t->gameObject() : nullptr;
      if (!out) error = "missing reference \"" + path + "\"";
      // A persistent object that is not found still counts as resolved, to null; any other missing
      // reference is an error.
      return out != nullptr || IsPersistentPath(path);
    };
    auto apply = [&](const ComponentBlueprint& c, Component* target) {
      if (!target) return;
      for (const FieldBlueprint& f : c.fields) {
        Value resolved;
        std::string error;
        // Fields that name objects are converted from their JSON only now, when the objects exist;
        // the others already hold their value. A failure is logged and the next field goes on.
        if (f.namesObjects() ? !JsonToValue(f.written, *f.field, resolve, resolved, error) || !f.field->set(*target, resolved, error)
                           : !f.field->set(*target, f.value, error))
          Log::Error(SceneError(m.blueprint->file, m.blueprint->Path(), c.type->name + "." + f.field->name + ": " + error));
      }
    };
    if (m.blueprint->transform.type) apply(m.blueprint->transform, m.object->transform());
    // Components pair with their blueprints by index, so Make must add one entry for each, even a
    // null one, which `apply` skips.
    for (size_t i = 0; i < m.components.size(); ++i) apply(m.blueprint->components[i], m.components[i]);
  }
  // Switched off last, so that setting fields never depends on activity.
  for (Made& m : made)
    if (!m.blueprint->active) m.object->SetActive(false);
}
}  // namespace

void BuildScene(World& world, const SceneBlueprint& scene) {
  world.BeginBatch();
  std::vector<Made> made;
  std::vector<Transform*> roots;
  for (const auto& root : scene.roots) {
    // The next root's place in `made`: if the first root brings three objects in all, they take 0
    // to 2 and the second root is at 3.
    size_t first = made.size();
    Make(world, *root, nullptr, made);
    roots.push_back(made[first].object->transform());
  }
  // Called once after all roots are made, so that one root's fields can name objects under
  // another.
  SetFields(world, roots, made);
  world.EndBatch();
}

// Builds one prefab under `parent` and returns its top object. That object is the only root for
// its paths, so a path by name starts with the prefab's own name.
GameObject* BuildObject(World& world, const ObjectBlueprint& blueprint, Transform* parent) {
  world.BeginBatch();
  std::vector<Made> made;
  Make(world, blueprint, parent, made);
  // Paths inside a prefab are relative to it or name persistent objects.
  SetFields(world, {made.front().object->transform()}, made);
  world.EndBatch();
  return made.front().object;
}
