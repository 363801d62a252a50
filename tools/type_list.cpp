// Lists every type the game registers, one a line, tab-separated: the type
// name, the class that runs it, the source file of its registration line,
// and its parent. tools/type_index.py turns the list into docs/types.md.
#include <iostream>

#include "app/register.hpp"
#include "engine/object_type.hpp"

int main() {
    sortie::register_all_types();
    const sortie::TypeRegistry& types = sortie::TypeRegistry::get();
    for (int n = 0; n < types.size(); ++n)
        if (const sortie::ObjectType* t = types.type(n))
            std::cout << t->name << '\t' << t->class_name << '\t' << t->registered_in << '\t' << t->parent_name << '\n';
    return 0;
}
