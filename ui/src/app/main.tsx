import './app.css';
import { boot } from './boot';

void boot();
